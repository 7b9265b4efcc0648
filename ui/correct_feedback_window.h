// The feedback window of the ear training: a picture saying "correct" above
// a message. Created on first use and kept; shown without taking the focus
// away from the exercise.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <string>

class TfrmCorrectDlg : public QWidget {
  public:
    TfrmCorrectDlg();

    static void ShowDlg(const std::string& vMsg);
    static void HideDlg();
    // One of the three pictures at random in English; elsewhere the blank
    // picture with the translated "Correct!" written on it.
    void SelectImage();

    QLabel* imgCorrectImage;
    QLabel* pnlMsg;
    QPixmap imgCorrectBlank;
    std::array<QPixmap, 3> imgCorrect;
};

extern TfrmCorrectDlg* frmCorrectDlg;
void CheckDlgExists();
