/*
 * Tests xLoadResourceToVariable and FindRawResource against a compiled resource file. The fixture
 * writes the file into the test's folder as jamvera.res and points JAMVERA_DATA_DIR there, and
 * TearDown removes that variable again.
 */
#include "core/resource_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "core/res_file_bytes.h"
#include "platform/user_notices.h"
#include "support/records_fixture.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// A compiled resource file: the empty first resource, a string table, then
// raw data resource 7 of 100 bytes (1, 2, ... 100).
std::vector<uint8_t> ResourceFile() {
    std::vector<uint8_t> out = resfile::ResFile({{1, u"text"}});
    std::vector<uint8_t> data;
    for (int i = 1; i <= 100; ++i)
        data.push_back(static_cast<uint8_t>(i));
    // Type 10 with name 7 follows the string table. Being the last resource, its 100 bytes need no
    // padding.
    resfile::Header(out, static_cast<uint32_t>(data.size()), 10, 7);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

class ResourceData : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        const auto bytes = ResourceFile();
        // The data folder must hold this file before any test asks for a resource.
        std::ofstream(Path("jamvera.res"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        setenv("JAMVERA_DATA_DIR", home_.c_str(), 1);
        JVWI->xBeepOK = true;
    }
    void TearDown() override {
        unsetenv("JAMVERA_DATA_DIR");
        RecordsTest::TearDown();
    }
};

TEST_F(ResourceData, CopiesAtMostTheBlockSize) {
    std::vector<uint8_t> block(200, 0xEE);
    // Only the first 64 bytes are filled, because the block size is smaller than the resource.
    xLoadResourceToVariable(block.data(), 64, 7);
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(block[63], 64);
    EXPECT_EQ(block[64], 0xEE) << "beyond the size nothing is touched";

    std::fill(block.begin(), block.end(), 0xEE);
    xLoadResourceToVariable(block.data(), 200, 7);
    EXPECT_EQ(block[99], 100);
    // When the block is larger than the resource, the bytes past its 100 are zeroed, not left as
    // they were.
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 100, block.end()), std::vector<uint8_t>(100, 0));
}

TEST_F(ResourceData, AMissingResourceBeepsThriceAndLeavesZeros) {
    std::vector<uint8_t> block(16, 0xEE);
    const int32_t before = HeadlessNotices().beeps;
    // No resource 8 exists, so the block is cleared and three beeps are counted.
    xLoadResourceToVariable(block.data(), 16, 8);
    EXPECT_EQ(HeadlessNotices().beeps - before, 3);
    EXPECT_EQ(block, std::vector<uint8_t>(16, 0));
}

TEST_F(ResourceData, DamagedImagesFindNothing) {
    std::vector<uint8_t> image = ResourceFile();
    std::vector<uint8_t> data;
    ASSERT_TRUE(FindRawResource(image, 7, data));
    EXPECT_EQ(data.size(), 100u);
    image.resize(image.size() - 1);  // the data ends early
    EXPECT_FALSE(FindRawResource(image, 7, data));
    // An empty image finds nothing.
    EXPECT_FALSE(FindRawResource({}, 7, data));
    std::vector<uint8_t> huge(64, 0);
    // The data size 0x7FFFFFFF with a header size of 32 claims far more data than the 64-byte
    // image holds.
    huge[0] = 0xFF;
    huge[1] = 0xFF;
    huge[2] = 0xFF;
    huge[3] = 0x7F;
    huge[4] = 32;
    EXPECT_FALSE(FindRawResource(huge, 7, data));
}

}  // namespace
