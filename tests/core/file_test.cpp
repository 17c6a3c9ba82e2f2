// Whole-file reads: a regular file of sensible size, and nothing else, so a
// wrong path fails at once with a reason instead of hanging or filling memory.
#include "platform/core/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(ReadFile, OnlyARegularFileWithinItsKindsLimit) {
    const fs::path d = fs::temp_directory_path() / ("file_test_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    std::ofstream(d / "text.txt", std::ios::binary) << "two\nlines\r\n";
    std::ofstream(d / "empty.txt", std::ios::binary);
    {
        // Larger than any kind allows, without taking the disk space.
        std::ofstream(d / "huge.txt", std::ios::binary);
        fs::resize_file(d / "huge.txt", eng::kSaveFile.limit + 1);
    }
    std::ofstream(d / "just_over.txt", std::ios::binary) << std::string(eng::kRoomText.limit + 1, '#');
    ASSERT_EQ(::mkfifo((d / "pipe").c_str(), 0644), 0);
    struct Case {
        std::string path;
        const eng::FileKind& kind;
        const char* text;  // nullptr: refused
        std::string why;
    } cases[] = {
        {(d / "text.txt").string(), eng::kRoomText, "two\nlines\r\n", ""},
        {(d / "empty.txt").string(), eng::kInputText, "", ""},
        {(d / "missing.txt").string(), eng::kRoomText, nullptr, "cannot be opened: No such file or directory"},
        {d.string(), eng::kRoomText, nullptr, "is not a regular file"},
        {(d / "pipe").string(), eng::kInputText, nullptr, "is not a regular file"},
        {"/dev/zero", eng::kInputText, nullptr, "is not a regular file"},
        {(d / "huge.txt").string(), eng::kSaveFile, nullptr, "is larger than a save file can be (256 MiB at most)"},
        {(d / "just_over.txt").string(), eng::kRoomText, nullptr, "is larger than a room file can be (16 MiB at most)"},
        {(d / "just_over.txt").string(), eng::kInputText, "", ""},  // within an input script's limit
    };
    ::alarm(20);  // a read that blocks ends the test run instead of hanging it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        const std::optional<std::string> got = eng::read_file(c.path, c.kind, why);
        if (c.text) {
            ASSERT_TRUE(got) << why;
            if (*c.text) {
                EXPECT_EQ(*got, c.text);
            }
        } else {
            EXPECT_FALSE(got);
            EXPECT_EQ(why, c.why);
        }
    }
    ::alarm(0);
    fs::remove_all(d);
}

} // namespace
