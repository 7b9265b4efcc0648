/*
 * Sets a control's tooltip from a string number looked up with srx or SR80, or from text given
 * directly. Every form goes through SetHint, which formats the text with Tjvx::FormatHint at width
 * 60 and converts it from the ANSI code page to UTF-8.
 */
#include <QWidget>

#include "core/code_page.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"
#include "song/second_string_table.h"
#include "song/tracks/facade_tracks.h"
#include "ui/dialog_translation.h"

namespace {

constexpr int32_t kHintWidth = 60;

void SetHint(QWidget* ctl, std::string_view text, bool removeAdditionalLineBreaks) {
    // A null control is ignored and nothing is formatted.
    if (!ctl) {
        return;
    }
    const std::string hint = Tjvx::FormatHint(text, removeAdditionalLineBreaks, kHintWidth);
    ctl->setToolTip(QString::fromStdString(AnsiToUtf8(hint)));
}

}  // namespace

void srxhint(QWidget* ctl, int32_t idx, bool removeAdditionalLineBreaks) {
    SetHint(ctl, srx(idx), removeAdditionalLineBreaks);
}

void sr80hint(QWidget* ctl, int32_t idx, bool removeAdditionalLineBreaks) {
    SetHint(ctl, SR80(idx), removeAdditionalLineBreaks);
}

void srxhint(QWidget* ctl, std::string_view text, bool removeAdditionalLineBreaks) {
    SetHint(ctl, text, removeAdditionalLineBreaks);
}

void sr80hint(QWidget* ctl, std::string_view text, bool removeAdditionalLineBreaks) {
    SetHint(ctl, text, removeAdditionalLineBreaks);
}
