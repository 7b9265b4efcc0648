/*
 * Keeps one feedback window in the global frmCorrectDlg, created by CheckDlgExists on the first
 * ShowDlg and reused after that. ShowDlg picks a picture through SelectImage, sets the message and
 * paints the window at once. HideDlg only hides the window and does nothing before the first show.
 * The window is a tool window that stays on top and does not take activation.
 */
#include "ui/correct_feedback_window.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>
#include <random>

#include "core/machine_state.h"

TfrmCorrectDlg* frmCorrectDlg = nullptr;

namespace {

constexpr QSize kPictureSize(220, 120);

std::mt19937& randomPictures() {
    // Seeded once from random_device on first use and shared by every later pick.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

QPixmap blankPicture() {
    QPixmap picture(kPictureSize);
    picture.fill(QColor(40, 120, 60));
    return picture;
}

// The blank picture with a tick in one of three colours.
QPixmap tickPicture(const QColor& colour) {
    QPixmap picture = blankPicture();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const int w = kPictureSize.width(), h = kPictureSize.height();
    // For the 220 by 120 picture the tick runs through (66, 60), (99, 90) and (154, 30).
    p.drawPolyline(QPolygon(
        {QPoint(w * 3 / 10, h / 2), QPoint(w * 45 / 100, h * 3 / 4), QPoint(w * 7 / 10, h / 4)}));
    return picture;
}

}  // namespace

TfrmCorrectDlg::TfrmCorrectDlg()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint),
      imgCorrectImage(new QLabel),
      pnlMsg(new QLabel),
      imgCorrectBlank(blankPicture()),
      imgCorrect{tickPicture(Qt::white), tickPicture(QColor(255, 220, 80)),
                 tickPicture(QColor(160, 220, 255))} {
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* pnlMain = new QVBoxLayout(this);
    imgCorrectImage->setAlignment(Qt::AlignCenter);
    pnlMsg->setAlignment(Qt::AlignCenter);
    pnlMsg->setWordWrap(true);
    pnlMain->addWidget(imgCorrectImage);
    pnlMain->addWidget(pnlMsg);
}

void TfrmCorrectDlg::SelectImage() {
    if (XLanguage == 0) {
        std::uniform_int_distribution<size_t> pick(0, imgCorrect.size() - 1);
        imgCorrectImage->setPixmap(imgCorrect[pick(randomPictures())]);
        return;
    }
    QPixmap picture = imgCorrectBlank;
    QPainter p(&picture);
    QFont font("Comic Sans MS");
    font.setPointSize(26);
    p.setFont(font);
    p.setPen(Qt::white);
    const QFontMetrics metrics(font);
    const QString text = QObject::tr("Correct!");
    // Centres the text: a 100-pixel-wide text on the 220-pixel picture gives x = 110 - 50 = 60.
    const int x = picture.width() / 2 - metrics.horizontalAdvance(text) / 2;
    const int y = picture.height() / 2 - metrics.height() / 2;
    p.setClipRect(picture.rect());
    p.drawText(QRect(x, y, picture.width(), metrics.height()), Qt::AlignLeft | Qt::AlignTop, text);
    p.end();
    imgCorrectImage->setPixmap(picture);
}

void CheckDlgExists() {
    if (!frmCorrectDlg)
        frmCorrectDlg = new TfrmCorrectDlg;
}

void TfrmCorrectDlg::ShowDlg(const std::string& vMsg) {
    CheckDlgExists();
    frmCorrectDlg->SelectImage();
    QFont font = frmCorrectDlg->pnlMsg->font();
    // Messages of 37 characters or more get the smaller 10-point font.
    font.setPointSize(vMsg.size() < 37 ? 11 : 10);
    frmCorrectDlg->pnlMsg->setFont(font);
    frmCorrectDlg->pnlMsg->setText(QString::fromStdString(vMsg));
    frmCorrectDlg->show();
    // Processing events before and after the repaint lets the window appear and draw before
    // ShowDlg returns, without waiting for the caller to go back to the event loop.
    QApplication::processEvents();
    frmCorrectDlg->repaint();
    QApplication::processEvents();
}

void TfrmCorrectDlg::HideDlg() {
    if (frmCorrectDlg)
        frmCorrectDlg->hide();
}
