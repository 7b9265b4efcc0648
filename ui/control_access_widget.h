// Reading and writing dialog controls by their control id, in the manner of
// the dialog-item calls: dialog code names the window and the id and never
// holds the control. A control's id is its integer "tag" property. Rejected
// entries leave the variable alone and record the id in BadEntry.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

inline constexpr const char* kControlIdProperty = "tag";

void SetControlId(QObject* control, int id);
int DGetDlgCtrlID(const QObject* control);

// Depth-first through nested owners of more than one control.
QWidget* FindId(QWidget* form, int id);
// Only the window's direct controls.
QWidget* FindHandle(QWidget* form, int id);

// The text a control shows (caption, title, entry), at most 255 characters.
std::string ControlText(const QWidget* control);

void SetDlgItemTextD(QWidget* form, int id, const std::string& text);
std::string GetDlgItemTextD(QWidget* form, int id);
std::string GetStringD(QWidget* form, int id, int limit);

void SetIntD(QWidget* form, int id, int32_t value);
void SetByteD(QWidget* form, int id, int32_t value);
void SetNoteD(QWidget* form, int id, uint8_t note);
bool GetByteD(QWidget* form, int id, uint8_t& value, uint8_t low, uint8_t high);
bool GetIntD(QWidget* form, int id, int32_t& value, int32_t low, int32_t high);
bool GetSmallInt(QWidget* form, int id, int16_t& value, int32_t low, int32_t high);
bool GetLongIntD(QWidget* form, int id, int32_t& value, int32_t low, int32_t high);
bool GetNoteD(QWidget* form, int id, uint8_t& value, uint8_t low, uint8_t high);

void SetBooleanD(QWidget* form, int id, bool on);
bool GetBooleanD(QWidget* form, int id, bool& on);
void SetRadios(QWidget* form, int firstId, int count, int onIndex);
int GetRadios(QWidget* form, int firstId, int count);

// Appends one item; the zero-terminated and length-prefixed forms of the old
// calls are one function here.
void FillComboD(QWidget* form, int id, const std::string& text);
// Appends the texts of string numbers first .. first + count - 1.
void PolyFillComboD(QWidget* form, int id, int count, int32_t first);
void EmptyComboD(QWidget* form, int id);
void SetComboD(QWidget* form, int id, int index);
int GetComboD(QWidget* form, int id);
std::string GetComboString(QWidget* form, int id, int index);
void ReplaceComboStringD(QWidget* form, int id, int index, const std::string& text, int total);

void FillList(QWidget* form, int id, const std::string& text);
void EmptyList(QWidget* form, int id);
void SetList(QWidget* form, int id, int index);
int GetList(QWidget* form, int id);
std::string GetListString(QWidget* form, int id, int index);
void ReplaceListStringD(QWidget* form, int id, int index, const std::string& text, int total);

// The dialog-item messages that dialog code sends to a control by id; text
// parameters are zero-terminated buffers (256 bytes for the text reads).
inline constexpr uint32_t BM_GETCHECK = 240;
inline constexpr uint32_t BM_SETCHECK = 241;
inline constexpr uint32_t CB_ADDSTRING = 323;
inline constexpr uint32_t CB_DELETESTRING = 324;
inline constexpr uint32_t CB_GETCURSEL = 327;
inline constexpr uint32_t CB_GETLBTEXT = 328;
inline constexpr uint32_t CB_INSERTSTRING = 330;
inline constexpr uint32_t CB_RESETCONTENT = 331;
inline constexpr uint32_t CB_SETCURSEL = 334;
inline constexpr uint32_t LB_ADDSTRING = 384;
inline constexpr uint32_t LB_INSERTSTRING = 385;
inline constexpr uint32_t LB_DELETESTRING = 386;
inline constexpr uint32_t LB_RESETCONTENT = 388;
inline constexpr uint32_t LB_SETSEL = 389;
inline constexpr uint32_t LB_SETCURSEL = 390;
inline constexpr uint32_t LB_GETCURSEL = 392;
inline constexpr uint32_t LB_GETTEXT = 393;
inline constexpr uint32_t LB_FINDSTRING = 399;
int32_t SendDlgItemMessageD(QWidget* form, int id, uint32_t message, uint64_t wParam,
                            int64_t lParam);

void SetEnableD(QWidget* form, int id, bool on);
void SetVisibleD(QWidget* form, int id, bool on);

// The same operations under the names without D that most dialog code uses.
inline void SetInt(QWidget* form, int id, int32_t value) {
    SetIntD(form, id, value);
}
inline void SetByte(QWidget* form, int id, int32_t value) {
    SetByteD(form, id, value);
}
inline void SetNote(QWidget* form, int id, uint8_t note) {
    SetNoteD(form, id, note);
}
inline bool GetByte(QWidget* form, int id, uint8_t& value, uint8_t low, uint8_t high) {
    return GetByteD(form, id, value, low, high);
}
inline bool GetInt(QWidget* form, int id, int32_t& value, int32_t low, int32_t high) {
    return GetIntD(form, id, value, low, high);
}
inline bool GetLongInt(QWidget* form, int id, int32_t& value, int32_t low, int32_t high) {
    return GetLongIntD(form, id, value, low, high);
}
inline bool GetNote(QWidget* form, int id, uint8_t& value, uint8_t low, uint8_t high) {
    return GetNoteD(form, id, value, low, high);
}
inline void SetBoolean(QWidget* form, int id, bool on) {
    SetBooleanD(form, id, on);
}
inline bool GetBoolean(QWidget* form, int id, bool& on) {
    return GetBooleanD(form, id, on);
}
inline void FillCombo(QWidget* form, int id, const std::string& text) {
    FillComboD(form, id, text);
}
inline void FillComboPChar(QWidget* form, int id, const std::string& text) {
    FillComboD(form, id, text);
}
inline void FillListPChar(QWidget* form, int id, const std::string& text) {
    FillList(form, id, text);
}
inline void PolyFillCombo(QWidget* form, int id, int count, int32_t first) {
    PolyFillComboD(form, id, count, first);
}
inline void EmptyCombo(QWidget* form, int id) {
    EmptyComboD(form, id);
}
inline void SetCombo(QWidget* form, int id, int index) {
    SetComboD(form, id, index);
}
inline int GetCombo(QWidget* form, int id) {
    return GetComboD(form, id);
}
inline void SetEnable(QWidget* form, int id, bool on) {
    SetEnableD(form, id, on);
}
inline void SetVisible(QWidget* form, int id, bool on) {
    SetVisibleD(form, id, on);
}
