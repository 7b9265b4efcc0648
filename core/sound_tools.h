// Quick access to outside tools: the desktop's settings, its sound mixer
// (for playback and for recording), a sound-card control program named in
// "SBWIN.INI", one freely chosen "other application", and the folder of the
// Virtual Sound Canvas renderer. Every start goes through the argument-list
// launcher (core/program_launch.h); a missing tool gives a clear message.
//
// On Linux the Windows applets map to the desktop's own tools: the control
// panel to the first of gnome-control-center, xfce4-settings-manager and
// systemsettings; the volume and recording controls to pavucontrol's output
// and input pages, else alsamixer in a terminal, else the GNOME sound page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The desktop's settings; the launch result, 0 when none is installed.
int64_t xRunWindowsControlPanel(uint64_t window);
// The sound mixer on its playback page, or (recording) RunVistaRecordingPanel.
// The launch result cut to 16 bits; 0 when nothing was started.
int16_t RunSndVol32(uint64_t window, bool isRecording);
// The mixer's recording-input page, after a hint on choosing the input.
void RunVistaRecordingPanel();
// The command text of the sound-card control (index 0 "AWE Control", else
// "Mixer") from section General of SBWIN.INI in the system folder; the other
// key when that names no existing program; empty when neither does.
std::string GetAWEControlName(int index);
// Runs that control; 0xFFFF (after a message) when none is named.
int64_t RunAWEControl(uint64_t window, int index);
// Runs the other application, asking for one first when none is set;
// 0xFFFF when there is none.
int64_t xRunOtherApplet(uint64_t window);
// Lets the user choose the other application; always -1.
int64_t ChooseOtherApplet(uint64_t window);
// The program file chosen in the open dialog; empty when cancelled.
std::string GetAEXEFileName();
// Lets the user locate the Virtual Sound Canvas program (VSC88.EXE).
bool MaybeReAssignTheJVWIVSC88EXESTring(uint64_t window);
bool JVVSCDirectoryExists();
// "VSC/" below the program folder when it exists, else the program folder.
std::string VSCDirectoryName();
void ChangeToVSCDirectory();
// The sound mixer's program name.
std::string SNDVol32Name();
// A name longer than maxLength - 2 becomes ".." and its last maxLength - 2
// characters.
std::string ShortenFileName(std::string_view name, int maxLength);
// A menu caption with a setting after it: the caption before the first
// `marker` with its ending blanks removed (the whole caption without the
// marker), then `suffix`; rewriting it again gives the same caption.
std::string SettingCaption(std::string_view caption, char marker, std::string_view suffix);

// The four captions that show a setting after the command's text, each
// rebuilt from the menu's current caption: 909 the forced number of
// choruses (only while forcing), 426 the other application, 1240 the
// soloist maker's kind, 434 the current plug-in's name.
std::string Menu909Caption(std::string_view caption);
std::string Menu426Caption(std::string_view caption);
std::string Menu1240Caption(std::string_view caption);
std::string Menu434Caption(std::string_view caption, std::string_view pluginName);
