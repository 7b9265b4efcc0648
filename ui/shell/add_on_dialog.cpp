/*
 * Builds the add-ons dialog in code, giving each control an integer id so the control-access
 * helpers can find it and translate it. The constructor lays out a found group and a not-found
 * group, each with four read-only memos, plus the web-page and dialog buttons. showEvent
 * translates the dialog and then fills the eight memos from the add-on scan, each time the dialog
 * is shown.
 */
#include "ui/shell/add_on_dialog.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/context_help.h"
#include "core/program_launch.h"
#include "song/pending_localisation.h"
#include "ui/control_access_widget.h"
#include "ui/shell/add_ons_found.h"

std::string AddOnsWebPage = "https://www.jamvera.org/addons.html";

namespace {

// Control ids used by SetControlId and FindId.
constexpr int kExplanation = 200;
constexpr int kFoundGroup = 201;
constexpr int kWebButton = 202;
constexpr int kMissingGroup = 203;
constexpr int kWebGroup = 204;
constexpr int kWebMemo = 205;
constexpr int kHelp = 5;
constexpr int32_t kAddOnsHelpTopic = 2009;
constexpr int kWidth = 660;
constexpr int kMemoW = 306;
constexpr int kMemoH = 78;

// The memos of one group: style disks, soloist disks, LiveKits, LiveLayers.
struct MemoIds {
    int style, soloist, liveKits, liveLayers;
};
// Ids of the four memos in each group.
constexpr MemoIds kFoundMemos{300, 321, 301, 331};
constexpr MemoIds kMissingMemos{302, 303, 323, 353};

QPlainTextEdit* Memo(QWidget* parent, int id, int x, int y, int w, int h) {
    auto* m = new QPlainTextEdit(parent);
    m->setGeometry(x, y, w, h);
    m->setReadOnly(true);
    SetControlId(m, id);
    return m;
}

QGroupBox* Group(QWidget* parent, const char* caption, int id, const MemoIds& ids, int y) {
    auto* g = new QGroupBox(QString::fromUtf8(caption), parent);
    // Each group spans the dialog width less 8-pixel margins and holds a 2×2 grid of memos.
    g->setGeometry(8, y, kWidth - 16, 190);
    SetControlId(g, id);
    Memo(g, ids.style, 10, 22, kMemoW, kMemoH);
    Memo(g, ids.soloist, 328, 22, kMemoW, kMemoH);
    Memo(g, ids.liveKits, 10, 106, kMemoW, kMemoH);
    Memo(g, ids.liveLayers, 328, 106, kMemoW, kMemoH);
    return g;
}

QPushButton* Button(QWidget* parent, const QString& caption, int id, int x, int y, int w) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(x, y, w, 27);
    // With auto-default off, only OK reacts to Enter as the default button.
    b->setAutoDefault(false);
    SetControlId(b, id);
    return b;
}

}  // namespace

TADDONDIALOG::TADDONDIALOG(QWidget* owner) : TWLForm(owner) {
    setWindowTitle(QStringLiteral("What Jamvera Add-ons do I have?"));
    setFixedSize(kWidth, 604);
    Memo(this, kExplanation, 8, 8, kWidth - 16, 44)
        ->setPlainText(QStringLiteral(
            "Jamvera has add-on styles disks and soloist disks. This function analyzes your "
            "current installation, and displays information about which styles disks and "
            "soloist disks have been found."));
    Group(this, "These add-ons have been found ...", kFoundGroup, kFoundMemos, 60);
    Group(this, "These add-ons are not found...", kMissingGroup, kMissingMemos, 258);
    Memo(this, kWebMemo, 8, 456, kWidth - 16, 40)
        ->setPlainText(QStringLiteral("Newer add-ons may have been published since this "
                                      "version. The add-ons page lists every one of them."));
    auto* web = new QGroupBox(QStringLiteral("Check now for latest new products"), this);
    web->setGeometry(8, 502, kWidth - 16, 58);
    SetControlId(web, kWebGroup);
    auto* page =
        Button(web, QString::fromStdString(AddOnsWebPage), kWebButton, 10, 22, kWidth - 36);
    auto* help = Button(this, QStringLiteral("&Help"), kHelp, 8, 569, 80);
    auto* ok = Button(this, QStringLiteral("OK"), mrOk, kWidth - 176, 569, 80);
    auto* cancel = Button(this, QStringLiteral("Cancel"), mrCancel, kWidth - 88, 569, 80);
    ok->setDefault(true);
    connect(page, &QPushButton::clicked, this, [] { BrowseTo(0, AddOnsWebPage); });
    connect(help, &QPushButton::clicked, this, [] { DisplayHelp(kAddOnsHelpTopic); });
    connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns null when no control has the id or it is not a plain-text memo.
QPlainTextEdit* TADDONDIALOG::memo(int id) const {
    return qobject_cast<QPlainTextEdit*>(FindId(const_cast<TADDONDIALOG*>(this), id));
}

void TADDONDIALOG::showEvent(QShowEvent* event) {
    TWLForm::showEvent(event);
    // The memos are written after AddOnTranslate runs, so the scan results are the last text they
    // get.
    AddOnTranslate(this);
    auto fill = [this](int id, const std::string& text) {
        // Ids with no memo are skipped.
        if (QPlainTextEdit* m = memo(id))
            m->setPlainText(QString::fromStdString(text));
    };
    fill(kFoundMemos.style, AddOnsFound(true, true));
    fill(kFoundMemos.soloist, AddOnsFound(false, true));
    fill(kMissingMemos.style, AddOnsFound(true, false));
    fill(kMissingMemos.soloist, AddOnsFound(false, false));
    // Clears the set-list cache, so the LiveKits and LiveLayers lists are reread on every show.
    ResetAddOnSetLists();
    fill(kFoundMemos.liveKits, LiveKitsFound(true));
    fill(kMissingMemos.liveKits, LiveKitsFound(false));
    fill(kFoundMemos.liveLayers, LiveLayersFound(true));
    fill(kMissingMemos.liveLayers, LiveLayersFound(false));
}

bool RunAddOnDialog(QWidget* parent) {
    TADDONDIALOG dialog(parent);
    // Any other result, such as Cancel or closing the window, gives false.
    return dialog.ShowModal() == mrOk;
}
