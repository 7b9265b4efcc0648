// The about box: the program's logo, its version, the team, the licence
// notices of the libraries it uses, and buttons to the maker's pages.
#pragma once

#include <memory>

#include "ui/code_built_dialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class Tbmp;

class TJVAboutDlg : public Txplatform {
  public:
    TJVAboutDlg();
    ~TJVAboutDlg() override;
    // Shows the about box modally and frees it.
    static void runDialog();

    std::unique_ptr<Tbmp> logo;
    QLabel* imgLogo = nullptr;
    QPlainTextEdit* mmoVersion = nullptr;
    QPlainTextEdit* mmoTeamVT = nullptr;
    QPlainTextEdit* mmoLGPL = nullptr;
    QPushButton* btnWebsite = nullptr;
    QPushButton* btnForums = nullptr;
    QPushButton* btnVideos = nullptr;
    QPushButton* btnTechSupport = nullptr;
    QPushButton* btnUpdates = nullptr;
    QPushButton* btnClose = nullptr;
    // The button pressed last was Updates.
    bool updatesWanted = false;

  private:
    void arrangeControls();
    void fillMemos();
};
