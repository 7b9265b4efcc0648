// The one-call file, folder and font dialogs of the standard dialogs.
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <cmath>

#include "core/font_records.h"
#include "core/records_gen.h"
#include "core/res_string_table.h"
#include "ui/dialog_values.h"
#include "ui/file_choice_rules.h"
#include "ui/standard_dialog.h"

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The dialogs live on the stack and so take no parent: a parent window
// deleted while they run would free them a second time.

// A file dialog of the toolkit; the overwrite question is ours, not its own.
void prepareFileDialog(QFileDialog& dialog, const std::string& title, const std::string& filter,
                       const std::string& initialDir, const std::string& initialFileName) {
    // The caller's initial folder is resolved again here, because saveDialog passes it through
    // unresolved.
    dialog.setWindowTitle(q(title));
    dialog.setDirectory(q(startFolderOrCurrent(initialDir)));
    QStringList filters;
    for (const std::string& f : toolkitNameFilters(filter))
        filters << q(f);
    // When the filter yields no name/extension pairs, no name filter is set; otherwise the first
    // entry starts selected.
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.first());
    }
    if (!initialFileName.empty())
        dialog.selectFile(q(initialFileName));
}

int selectedFilterIndex(const QFileDialog& dialog) {
    // indexOf gives -1 for an unlisted filter, so the result is 0 then; otherwise it is the
    // 1-based index withFilterExtension expects.
    return static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
}

std::string chooseFolder(const std::string& title, const std::string& initialDir) {
    // Directory mode with ShowDirsOnly restricts the choice to folders; cancel or an empty
    // selection answers an empty string.
    QFileDialog dialog(nullptr, q(title), q(initialDir));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first().toStdString();
}

}  // namespace

std::vector<std::string> Txdlg::openDialog(const std::string& title, const std::string& filter,
                                           const std::string& initialDir,
                                           const std::string& initialFileName, bool allowMultiple) {
    std::vector<std::string> chosen;
    // Resolved once so both the folder chooser and the file dialog start in an existing folder.
    const std::string folder = startFolderOrCurrent(initialDir);
    if (filterAsksForFolder(filter)) {
        // The folder branch returns at most one path and never passes it through APPtoFSYS, unlike
        // chosen files.
        std::string path = chooseFolder(title, folder);
        if (!path.empty())
            chosen.push_back(path);
        return chosen;
    }
    QFileDialog dialog;
    prepareFileDialog(dialog, title, filter, folder, initialFileName);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile(s) mode means only files that exist can be accepted.
    dialog.setFileMode(allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted)
        return chosen;
    for (const QString& path : dialog.selectedFiles())
        chosen.push_back(TResStringTable::APPtoFSYS(path.toStdString()));
    return chosen;
}

std::vector<std::string> Txdlg::openDialog(const std::string& title, const std::string& filter,
                                           const std::string& initialDir, bool allowMultiple) {
    return openDialog(title, filter, initialDir, std::string(), allowMultiple);
}

std::string Txdlg::openDialog(const std::string& title, const std::string& filter,
                              const std::string& initialDir, const std::string& initialFileName) {
    const auto chosen = openDialog(title, filter, initialDir, initialFileName, false);
    // The single-choice form runs the multi-choice one with allowMultiple false and answers the
    // first path, or an empty string on cancel.
    return chosen.empty() ? std::string() : chosen.front();
}

std::string Txdlg::openDialog(const std::string& title, const std::string& filter,
                              const std::string& initialDir) {
    return openDialog(title, filter, initialDir, std::string());
}

std::string Txdlg::saveDialog(const std::string& title, const std::string& filter,
                              const std::string& initialDir, const std::string& initialFileName,
                              bool askToReplace) {
    QFileDialog dialog;
    prepareFileDialog(dialog, title, filter, initialDir, initialFileName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The toolkit's own overwrite question is turned off because the loop asks instead. It asks
    // after the extension is added, so the check concerns the name that would actually be written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Each pass shows the same dialog again. The loop ends on cancel, on a name that needs no
    // question or is confirmed, or on any answer other than Yes or No.
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const std::string typed = dialog.selectedFiles().first().toStdString();
        // The filter selected when the dialog closed decides the extension: "song" with "Wave
        // files|*.wav" selected becomes "song.wav".
        const std::string result = withFilterExtension(TResStringTable::APPtoFSYS(typed), filter,
                                                       selectedFilterIndex(dialog));
        if (!askToReplace || !QFileInfo::exists(q(result)))
            return result;
        const auto& texts = DLG_STRINGS();
        // The question names the file as typed, without any added extension. Yes is also the
        // default button.
        const int answer = runYesNoCancel(
            texts[15], texts[8] + QFileInfo(q(typed)).fileName().toStdString() + texts[9], mrYes);
        if (answer == mrYes)
            return result;
        // No reopens the dialog for another name; Cancel or closing the question gives up with an
        // empty string.
        if (answer != mrNo)
            return {};
    }
    return {};
}

std::string Txdlg::saveDialog(const std::string& title, const std::string& filter,
                              const std::string& initialDir, bool askToReplace) {
    return saveDialog(title, filter, initialDir, std::string(), askToReplace);
}

bool Txdlg::chooseFont(QFont& font, QColor& colour) {
    QFontDialog dialog(font);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    // The toolkit's font dialog offers no colour; the colour stays.
    (void)colour;
    return true;
}

bool Txdlg::chooseFont(tagLOGFONTA& logFont) {
    FontDescription description;
    // The LOGFONT is turned into a FontDescription so the dialog opens on its family, size and
    // styles; a size of 0 or less keeps QFont's default size.
    logFontToFont(logFont, description);
    QFont font(q(description.name));
    if (description.pointSize > 0)
        font.setPointSize(description.pointSize);
    font.setBold(description.bold);
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    font.setStrikeOut(description.strikeout);
    QColor colour;
    // Cancel returns before anything is written back, so logFont keeps its previous contents.
    if (!chooseFont(font, colour))
        return false;
    description.name = font.family().toStdString();
    description.pointSize = font.pointSize();
    // Height is derived from the point size and stored negative: 12 pt at 96 pixels per inch gives
    // -lround(12 * 96 / 72) = -16.
    description.height =
        -static_cast<int32_t>(std::lround(font.pointSize() * description.pixelsPerInch / 72.0));
    description.bold = font.bold();
    description.italic = font.italic();
    description.underline = font.underline();
    description.strikeout = font.strikeOut();
    fontToLogFont(description, logFont);
    return true;
}
