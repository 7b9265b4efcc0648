// A fresh song for song-file tests: the program folder with a STYLES folder
// holding the styles the tests name, a style reader that only notes which
// file it was asked to read, the current folder set to the test's folder,
// and nothing held over from an earlier song.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/globals_gen.h"
#include "song/files/song_meta_chunks.h"
#include "song/pending_application_core.h"
#include "song/pending_audio_editor.h"
#include "song/pending_chord_sheet.h"
#include "song/pending_lead_sheet_lyrics.h"
#include "song/record_fixture.h"
#include "song/settings/bar_lyrics.h"
#include "song/style/style_engine_link.h"
#include "song/style/style_substitutes.h"

class SongFileTest : public SongTest {
  protected:
    void SetUp() override {
        SongTest::SetUp();
        char cwd[4096];
        savedFolder_ = getcwd(cwd, sizeof cwd) ? cwd : "/";
        std::filesystem::create_directories(Path("STYLES"));
        std::filesystem::current_path(home_);
        Touch(Path("STYLES/VURIDE.STY"));
        StylesRead().clear();
        StyleEngineLink link;
        link.readCompiledStyleIntoMemory = &FakeStyleReader;
        InstallStyleEngineLink(link);
        ForgetStyleNotFoundFiles();
        LyricView.clear();
        LyricWindowHasNoDocument();
        AcwReset();
        TCS_preLoadSong();
        KillTheLineLyrics();
        HeadlessNotices().typed.clear();
    }

    void TearDown() override {
        InstallStyleEngineLink(StyleEngineLink{});
        std::filesystem::current_path(savedFolder_);
        SongTest::TearDown();
    }

    // The style files the style reader was asked for, in order.
    static std::vector<std::string>& StylesRead() {
        static std::vector<std::string> read;
        return read;
    }

    static bool FakeStyleReader(HWND, bool, bool, int32_t) {
        const std::string path = NV->gUserSTYNameBig.str();
        StylesRead().push_back(path);
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec);
    }

    static void Touch(const std::string& path, const std::string& content = "style") {
        std::ofstream(path, std::ios::binary) << content;
    }

    static std::vector<uint8_t> ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The texts of every message shown since the last check, joined.
    static std::string Shown() {
        std::string all;
        for (const auto& entry : HeadlessNotices().shown)
            all += entry.text + "\n";
        HeadlessNotices().shown.clear();
        return all;
    }

  private:
    std::string savedFolder_;
};
