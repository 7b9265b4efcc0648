// The advanced data of a drum-kit set-up: its text and wait inside the
// record, the split into commands, and the SysEx files they name, sent
// from the program folder. The files are written by python3-mido, whose
// reading of them is compared with what was sent.
#include "core/drum_kit_sysex.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/globals_gen.h"
#include "core/pending_midi_playback.h"
#include "core/records_gen.h"
#include "support/records_fixture.h"

namespace {

using Messages = std::vector<std::vector<uint8_t>>;

std::string Python() {
    for (const char* candidate : {"python3", "/usr/bin/python3"}) {
        const std::string probe = std::string(candidate) + " -c 'import mido' >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0)
            return candidate;
    }
    return {};
}

bool RunShell(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return false;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    return pclose(pipe) == 0;
}

// The messages of a .syx file as mido reads them, one line of hex each.
Messages ReadWithMido(const std::string& python, const std::string& path) {
    std::string out;
    EXPECT_TRUE(RunShell(python +
                             " -c \"import sys, mido\nfor m in mido.read_syx_file(sys.argv[1]): "
                             "print(m.hex())\" '" +
                             path + "'",
                         out))
        << out;
    Messages messages;
    size_t start = 0;
    while (start < out.size()) {
        const size_t end = out.find('\n', start);
        std::vector<uint8_t> bytes;
        for (size_t i = start; i + 1 < std::min(end, out.size()); i += 3)
            bytes.push_back(uint8_t(std::stoi(out.substr(i, 2), nullptr, 16)));
        messages.push_back(bytes);
        start = end == std::string::npos ? out.size() : end + 1;
    }
    return messages;
}

class DrumKitSysEx : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        std::memset(&setup_, 0, sizeof setup_);
        xNewGSRecord = &setup_;
        SysExOutCapture().clear();
    }
    void TearDown() override {
        xNewGSRecord = nullptr;
        RecordsTest::TearDown();
    }
    uint8_t* Raw() { return reinterpret_cast<uint8_t*>(&setup_); }
    void Advanced(const std::string& text, uint8_t present = 1) {
        Raw()[781] = present;
        SetDKNewDataAdvancedDataString(text);
    }
    std::vector<std::string> Commands() {
        std::vector<std::string> all;
        for (int i = 0; i < 40; ++i)
            all.push_back(NewVar->DKCommandString[i].str());
        return all;
    }
    GSRecordType setup_;
};

TEST_F(DrumKitSysEx, TextAndWaitLieWhereTheRecordKeepsThem) {
    Advanced("gm.syx;drums.syx");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Raw() + 1299)), "gm.syx;drums.syx");
    std::string text;
    GetDKNewDataAdvancedDataString(text, 255);
    EXPECT_EQ(text, "gm.syx;drums.syx");
    // The caller's length is honoured.
    GetDKNewDataAdvancedDataString(text, 6);
    EXPECT_EQ(text, "gm.syx");
    // Not present: no text, whatever the area holds.
    Raw()[781] = 0;
    GetDKNewDataAdvancedDataString(text, 255);
    EXPECT_EQ(text, "");

    SetDKSysExWaitInteger(70000);
    EXPECT_EQ(GetDKSysExWaitInteger(), 4464);
    EXPECT_EQ(Raw()[1554], 4464 & 0xFF);
    EXPECT_EQ(Raw()[1555], 4464 >> 8);
}

TEST_F(DrumKitSysEx, TextStaysInsideItsArea) {
    // Storing cuts to 250 characters and a zero byte; the wait after the
    // area is untouched.
    SetDKSysExWaitInteger(0x1234);
    Advanced(std::string(300, 'x'));
    std::string text;
    GetDKNewDataAdvancedDataString(text, 255);
    EXPECT_EQ(text, std::string(250, 'x'));
    EXPECT_EQ(GetDKSysExWaitInteger(), 0x1234);
    // A damaged set-up with no zero byte in the area: reading stops at the
    // area's end instead of running on into the bytes after it.
    std::memset(Raw() + 1299, 'y', 251);
    std::memset(Raw() + 1299 + 251, 'z', 4);
    GetDKNewDataAdvancedDataString(text, 255);
    EXPECT_EQ(text, std::string(251, 'y'));
}

TEST_F(DrumKitSysEx, CommandsAreSplitUpperCasedAndCut) {
    Advanced("gm.syx;;drums.syx");
    GetDKCommandStrings();
    EXPECT_EQ(Commands()[0], "GM.SYX");
    EXPECT_EQ(Commands()[1], "");
    EXPECT_EQ(Commands()[2], "DRUMS.SYX");
    EXPECT_EQ(Commands()[3], "");

    std::string many;
    for (int i = 0; i < 45; ++i)
        many += "c" + std::to_string(i) + ";";
    Advanced(many);
    GetDKCommandStrings();
    EXPECT_EQ(Commands()[39], "C39");
    EXPECT_EQ(Commands().size(), 40u);

    Advanced(std::string(30, 'a') + ".syx;b.syx");
    GetDKCommandStrings();
    EXPECT_EQ(Commands()[0], std::string(30, 'A') + ".S");  // cut before the test for .SYX
    EXPECT_EQ(Commands()[1], "B.SYX");
}

TEST_F(DrumKitSysEx, SendsTheNamedFilesAsMidoReadsThem) {
    const std::string python = Python();
    if (python.empty())
        GTEST_SKIP() << "python3-mido is not installed";
    std::string out;
    ASSERT_TRUE(RunShell(python +
                             " -c \"import sys, mido\nmido.write_syx_file(sys.argv[1], "
                             "[mido.Message('sysex', data=[0x7E,0x7F,0x09,0x01])])\n"
                             "mido.write_syx_file(sys.argv[2], [mido.Message('sysex', "
                             "data=[0x41,0x10,0x42,0x12,0x40,0x00,0x7F,0x00,0x41]), "
                             "mido.Message('sysex', data=[0x43,0x10,0x4C,0x00,0x00,0x7E,0x00])])\""
                             " '" +
                             Path("Gm.syx") + "' '" + Path("DRUMS.syx") + "'",
                         out))
        << out;
    Messages expected = ReadWithMido(python, Path("Gm.syx"));
    const Messages drums = ReadWithMido(python, Path("DRUMS.syx"));
    expected.insert(expected.end(), drums.begin(), drums.end());
    ASSERT_EQ(expected.size(), 3u);

    // The user's own set-up: no question, both files sent in order.
    Advanced("gm.syx;;drums.syx;missing.syx");
    ProcessDKCommandStrings(true);
    EXPECT_EQ(SysExOutCapture(), expected);
    EXPECT_TRUE(HeadlessNotices().shown.empty());

    // Not present: nothing is sent.
    SysExOutCapture().clear();
    Raw()[781] = 0;
    ProcessDKCommandStrings(true);
    EXPECT_TRUE(SysExOutCapture().empty());

    // Someone else's set-up asks first for each file; "no" skips it.
    Raw()[781] = 1;
    HeadlessNotices().answer = false;
    ProcessDKCommandStrings(false);
    EXPECT_TRUE(SysExOutCapture().empty());
    ASSERT_EQ(HeadlessNotices().shown.size(), 2u);
    EXPECT_EQ(HeadlessNotices().shown[0].text,
              "OK to send the associated Sys-EX file " + Path("GM.SYX"));
    HeadlessNotices().answer = true;
    ProcessDKCommandStrings(false);
    EXPECT_EQ(SysExOutCapture(), expected);
}

TEST_F(DrumKitSysEx, BadFilesAndNamesOutsideTheFolder) {
    std::ofstream(Path("bad.syx"), std::ios::binary) << std::string("\xF0\x41\x90\xF7", 4);
    std::filesystem::create_directories(Path("sub"));
    std::ofstream(Path("sub/ok.syx"), std::ios::binary) << std::string("\xF0\x7E\xF7", 3);
    Advanced("bad.syx;sub/ok.syx;../ok.syx");
    ProcessDKCommandStrings(true);
    EXPECT_TRUE(SysExOutCapture().empty());
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_EQ(HeadlessNotices().shown[0].text, "Error loading or sending Sys-EX file, code =3");
}

}  // namespace
