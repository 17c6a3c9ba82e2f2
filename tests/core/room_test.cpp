// Room files: what a designer writes and what the parser makes of it.
#include "platform/core/registry.h"
#include "platform/core/room.h"

#include "tests/doc_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using eng::Placement;
using eng::RoomDef;

// Exercises the room parser and the two loaders above it, from a string in memory up to a folder
// of files. The fixture gives each test a registry with a known set of types. Text tests pass a
// string to the parser and compare the resulting placements or the error; disk tests first write
// small files into a scratch directory and then load them. Both kinds check the line numbers
// stored in placements and shown in messages, so adding or removing a line in a test's text means
// recounting the expected numbers. Directories noted in the fixture's list are deleted after the
// test.
struct Rooms : ::testing::Test {
    eng::Registry reg;
    eng::TypeId floor, spike, wall, end_type;

    // Runs before each test on a new fixture object, so types never carry over between tests. The
    // names must be defined before the finds, and before any text is parsed, because the parser
    // refuses a name the registry doesn't hold. NIVEL_1_TERMINADO gets no field; the one test that
    // needs its id looks it up.
    void SetUp() override {
        for (const char* n : {"O_PISO_01", "O_PICO_RARO", "reinicio", "NIVEL_FIN", "NIVEL_1_TERMINADO"}) reg.define(n);
        floor = reg.find("O_PISO_01");
        spike = reg.find("O_PICO_RARO");
        wall = reg.find("reinicio");
        end_type = reg.find("NIVEL_FIN");
    }

    // Records a parse failure without stopping the test, since gtest's ASSERT macros can't be used
    // in a function that returns a value. Whatever is in r then comes back, so callers must check
    // the number of placements before indexing into them.
    RoomDef parse_ok(const std::string& text) {
        RoomDef r;
        std::string err;
        EXPECT_TRUE(eng::parse_room(reg, text, "t.room", r, err)) << err;
        return r;
    }

    // A fresh directory of its own for each test, so tests can run at once.
    fs::path scratch() {
        // The test's name and the process id together make the directory name, so neither another
        // test nor a second run of the same binary at the same moment shares it.
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        fs::path d = fs::temp_directory_path() /
                     ("room_test_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind. It also lets a
        // test call this repeatedly: the second call empties the same directory and hands it out
        // again.
        fs::remove_all(d);
        fs::create_directories(d);
        dirs.push_back(d);
        return d;
    }
    // Uses the error-code overload so a failed delete doesn't throw during cleanup. The same
    // directory may be listed more than once; removing a path that is already gone is not an
    // error.
    void TearDown() override {
        for (auto& d : dirs) {
            std::error_code ec;
            fs::remove_all(d, ec);
        }
    }
    // Replaces any earlier content, which lets loops rewrite R.room for each case. The stream
    // closes on return, so the text is in the file before a loader opens it. Binary mode keeps the
    // CR and LF bytes exactly as given.
    static void write(const fs::path& p, const std::string& text) {
        std::ofstream f(p, std::ios::binary);
        f << text;
    }
    std::vector<fs::path> dirs;
};

// Compares coordinates exactly, without a tolerance, so use values a double holds exactly, such as
// -64.5. The line is the one in the file that holds the text, which for an included layout is the
// layout and not the room.
void expect_place(const Placement& p, eng::TypeId t, double x, double y, int line) {
    EXPECT_EQ(p.type, t);
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    EXPECT_EQ(p.line, line);
}

TEST_F(Rooms, MinimalFile) {
    RoomDef r = parse_ok(
        "room NIVEL_01\n"
        "size 4096 720   # wide level\n"
        "background 3 16711680\n"
        "# a comment line\n"
        "\n"
        "O_PISO_01 0 656\n"
        "  O_PICO_RARO\t-64.5 1e2\n");
    EXPECT_EQ(r.name, "NIVEL_01");
    EXPECT_EQ(r.file, "t.room");
    EXPECT_EQ(r.width, 4096);
    EXPECT_EQ(r.height, 720);
    EXPECT_EQ(r.background, 3);
    // The decimal 16711680 in the text is 0xFF0000.
    EXPECT_EQ(r.colour, 0xFF0000);
    ASSERT_EQ(r.placements.size(), 2u);
    expect_place(r.placements[0], floor, 0, 656, 6);
    expect_place(r.placements[1], spike, -64.5, 100, 7);
}

TEST_F(Rooms, SizeAndBackgroundDefaultWhenLeftOut) {
    // The 'room' line alone makes a complete file: no placement is required, and the values below
    // are what the parser fills in.
    RoomDef r = parse_ok("room MENU_PRINCIPAL\n");
    EXPECT_EQ(r.width, 1280);
    EXPECT_EQ(r.height, 720);
    EXPECT_EQ(r.background, 0);
    EXPECT_EQ(r.colour, 0);
    EXPECT_TRUE(r.placements.empty());
}

// In decimal the lowest byte is red, so 255 is full red and 16711680 would be full blue. The hash
// form puts red first, so #FF0000 gives the same value as decimal 255. Hex digits may be in either
// case.
TEST_F(Rooms, ColoursAreDecimalBgrOrHashRgb) {
    struct Case {
        const char* word;
        int32_t colour;
    } cases[] = {
        {"0", 0},
        {"16777215", 0xFFFFFF},
        {"255", eng::make_colour(255, 0, 0)},
        {"#FF0000", eng::make_colour(255, 0, 0)},   // red as a designer writes it
        {"#0000ff", eng::make_colour(0, 0, 255)},
        {"#123456", eng::make_colour(0x12, 0x34, 0x56)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // The trailing note checks that a '#' standing apart after the colour starts a comment,
        // while one joined to six hex digits is the colour itself.
        RoomDef r = parse_ok(std::string("room R\nbackground 0 ") + c.word + "  # note\n");
        EXPECT_EQ(r.colour, c.colour);
    }
}

// A cell lands at the grid's origin plus column times cell width and row times cell height,
// counted from 0. With origin 100 200 and cell 64 64, the last '#' of "##.#" is column 3, row 1: x
// = 100 + 3*64 = 292, y = 200 + 64 = 264. After "cell 32 16", the '#' in row 2, column 1 of the
// second grid gives -10 + 32 = 22 and 2*16 = 32. Dots place nothing but still take up a column.
TEST_F(Rooms, GridPlacesLegendTypesInFileOrder) {
    RoomDef r = parse_ok(
        "room NIVEL_02\n"
        "legend # O_PISO_01   # floor\n"
        "legend ^ O_PICO_RARO\n"
        "reinicio -64 0\n"                 // line 4
        "grid 100 200\n"                   // default cell 64 64
        ".^.\n"                            // line 6
        "##.#   # comment after a row\n"   // line 7
        "end\n"
        "NIVEL_FIN 9 9\n"                  // line 9
        "cell 32 16\n"
        "grid -10 0\n"
        "^\n"                              // line 12
        "..\n"
        ".#\n"                             // line 14
        "end # done\n");
    ASSERT_EQ(r.placements.size(), 8u);
    expect_place(r.placements[0], wall, -64, 0, 4);
    expect_place(r.placements[1], spike, 164, 200, 6);
    expect_place(r.placements[2], floor, 100, 264, 7);
    expect_place(r.placements[3], floor, 164, 264, 7);
    expect_place(r.placements[4], floor, 292, 264, 7);
    // A single placement between two grids keeps its place in the sequence. The legend is still in
    // force for the second grid, which uses '^' and '#' without defining them again.
    expect_place(r.placements[5], end_type, 9, 9, 9);
    expect_place(r.placements[6], spike, -10, 0, 12);
    expect_place(r.placements[7], floor, 22, 32, 14);
}

TEST_F(Rooms, CrlfCrAndByteOrderMarkReadLikePlainLines) {
    const std::string unix_text =
        "room NIVEL_03\nsize 2000 720\nbackground 1 #102030\nlegend # O_PISO_01\n"
        "grid 0 0\n.#\n#.\nend\nO_PICO_RARO 5 6\n";
    // Builds both variants from the same text, so only the line endings and the leading byte order
    // mark differ. The mark goes on the CRLF variant alone.
    std::string dos_text = "\xEF\xBB\xBF", mac_text;
    for (char c : unix_text) {
        if (c == '\n') dos_text += '\r';
        dos_text += c;
        // A lone CR must end a line by itself; otherwise this whole text would be one line.
        mac_text += c == '\n' ? '\r' : c;
    }
    RoomDef a = parse_ok(unix_text);
    // Must hold before the loop, which indexes the first three placements of both rooms.
    ASSERT_EQ(a.placements.size(), 3u);
    for (const std::string* text : {&dos_text, &mac_text}) {
        RoomDef b = parse_ok(*text);
        EXPECT_EQ(b.name, "NIVEL_03");
        EXPECT_EQ(b.colour, a.colour);
        ASSERT_EQ(b.placements.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            expect_place(b.placements[i], a.placements[i].type, a.placements[i].x, a.placements[i].y,
                         a.placements[i].line);
        }
    }
    // Line numbers in messages count CRLF lines once.
    RoomDef r;
    std::string err;
    EXPECT_FALSE(eng::parse_room(reg, "room A\r\n\r\nO_PISO_1 0 0\r\n", "t.room", r, err));
    EXPECT_EQ(err, "t.room:3: unknown object type 'O_PISO_1'");
}

TEST_F(Rooms, BadInputsNameFileAndLine) {
    struct Case {
        std::string text;
        int line;
        std::string says;
    } cases[] = {
        {"", 1, "no 'room NAME' line"},
        {"size 10 10\nO_PISO_01 0 0\n", 1, "no 'room NAME' line"},
        {"room A\nroom B\n", 2, "duplicate 'room' line (the first is line 1)"},
        {"room\n", 1, "'room' needs NAME"},
        {"room ../../etc\n", 1, "bad room name"},
        {"room A\nsize 10 10\nsize 20 20\n", 3, "duplicate 'size'"},
        {"room A\nsize 10\n", 2, "'size' needs WIDTH HEIGHT"},
        {"room A\nsize 0 720\n", 2, "must be 1..10000000"},
        {"room A\nsize 1280 -1\n", 2, "must be 1..10000000"},
        {"room A\nsize 1280.5 720\n", 2, "bad number '1280.5'"},
        {"room A\nsize 99999999999999999999 1\n", 2, "bad number"},
        {"room A\nbackground 9 0\n", 2, "must be 0..8"},
        {"room A\nbackground x 0\n", 2, "bad number 'x'"},
        {"room A\nbackground 0 0xFF0000\n", 2, "bad colour '0xFF0000'"},
        {"room A\nbackground 0 16777216\n", 2, "bad colour"},
        {"room A\nbackground 0 #12345\n", 2, "bad colour"},
        {"room A\nbackground 0 #12345G\n", 2, "bad colour"},
        {"room A\nbackground 0 # blue\n", 2, "'background' needs IMAGE COLOUR"},
        {"room A\nbackground 0 0\nbackground 1 0\n", 3, "duplicate 'background'"},
        {"room A\n\nwalls 1 2 3\n", 3, "unknown keyword 'walls'"},
        {"room A\nO_PISO_1 0 0\n", 2, "unknown object type 'O_PISO_1'"},
        {"room A\nO_PISO_01 0\n", 2, "'O_PISO_01' needs X Y"},
        {"room A\nO_PISO_01 0 0 0\n", 2, "'O_PISO_01' needs X Y"},
        {"room A\nO_PISO_01 1x 0\n", 2, "bad number '1x' for x"},
        {"room A\nO_PISO_01 0 nan\n", 2, "out of range"},
        {"room A\nO_PISO_01 inf 0\n", 2, "out of range"},
        {"room A\nO_PISO_01 10000001 0\n", 2, "out of range"},
        {"room A\nO_PISO_01 0 -1e300\n", 2, "out of range"},
        {"room A\nlegend # O_PISO_01\n...#\n", 3, "grid row outside a grid"},
        {"room A\n#####\nend\n", 3, "'end' without a 'grid'"},
        {"room A\ngrid 0 0\n...\n", 2, "grid is never closed by 'end'"},
        {"room A\nlegend # O_PISO_01\nlegend # O_PICO_RARO\n", 3, "legend character '#' is already used (line 2)"},
        {"room A\nlegend . O_PISO_01\n", 2, "'.' is the empty cell"},
        {"room A\nlegend ab O_PISO_01\n", 2, "must be a single character"},
        {"room A\nlegend \x01 O_PISO_01\n", 2, "legend character '\\x01' is not printable"},
        {"room A\nlegend x NOPE\n", 2, "unknown object type 'NOPE'"},
        {"room A\nlegend x\n", 2, "'legend' needs CHARACTER TYPE"},
        {"room A\nlegend # O_PISO_01\ngrid 0 0\n##\n#?#\nend\n", 5, "unknown grid character '?' at column 2"},
        {"room A\ngrid 0 0\n\xC3\xA9\nend\n", 3, "unknown grid character '\\xC3' at column 1"},
        {"room A\ngrid 0 0\n..\n\n..\nend\n", 4, "blank line inside a grid"},
        {"room A\ngrid 0 0\n.. x\nend\n", 3, "unexpected 'x' after the grid row"},
        {"room A\ngrid 0 0\nend now\n", 3, "unexpected 'now' after 'end'"},
        {"room A\ngrid 0\n", 2, "'grid' needs X Y"},
        {"room A\ngrid 0 2e7\n", 2, "out of range"},
        {"room A\ncell 0 64\n", 2, "must be positive"},
        {"room A\ncell 64 -1\n", 2, "must be positive"},
        {"room A\ncell 64 1e8\n", 2, "out of range"},
        {"room A\nlegend # O_PISO_01\ncell 10000000 1\ngrid 0 0\n.#\n..#\nend\n", 6, "grid cell at column 3 lies out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RoomDef r;
        // Marks the output with a name and one empty placement, so that a parser which cleared or
        // partly filled it before failing would be noticed.
        r.name = "untouched";
        r.placements.push_back({});
        std::string err;
        int before = reg.type_count();
        EXPECT_FALSE(eng::parse_room(reg, c.text, "rooms/X.room", r, err));
        std::string prefix = "rooms/X.room:" + std::to_string(c.line) + ": ";
        // Searching backwards from position 0 can match only at the very start, so 0 means the
        // message begins with the file and line.
        EXPECT_EQ(err.rfind(prefix, 0), 0u) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // Nothing half-read reaches the caller, and lookups add no types.
        EXPECT_EQ(r.name, "untouched");
        EXPECT_EQ(r.placements.size(), 1u);
        EXPECT_EQ(reg.type_count(), before);
    }
}

// docs/rooms.md shows an example and says what it makes; keep the two agreeing.
TEST_F(Rooms, DocumentedExampleMakesWhatTheDocSays) {
    // Takes the example straight from the document, so editing the first code block there means
    // updating the numbers below as well.
    const std::string text = test::first_code_block(TEST_DATA_DIR "/../../docs/rooms.md");
    ASSERT_FALSE(text.empty()) << "docs/rooms.md";
    RoomDef r = parse_ok(text);
    EXPECT_EQ(r.width, 4096);
    EXPECT_EQ(r.colour, eng::make_colour(0x1E, 0x90, 0xFF));
    ASSERT_EQ(r.placements.size(), 31u);
    const auto& p = r.placements;
    EXPECT_EQ(p[0].type, wall);
    EXPECT_EQ(p[0].x, -64);
    // The spike stands one 64-unit cell above the middle of the three floor pieces checked below:
    // same x of 640, and 528 - 64 = 464.
    EXPECT_EQ(p[1].type, spike);
    EXPECT_EQ(p[1].x, 640);
    EXPECT_EQ(p[1].y, 464);
    EXPECT_EQ(p[2].type, reg.find("NIVEL_1_TERMINADO"));
    EXPECT_EQ(p[2].x, 1536);
    for (int i : {3, 4, 5}) {
        EXPECT_EQ(p[i].type, floor);
        // Gives 576, 640 and 704 for entries 3, 4 and 5.
        EXPECT_EQ(p[i].x, 576 + 64 * (i - 3));
        EXPECT_EQ(p[i].y, 528);
    }
    // Entries 6 to 30 are 25 placements, and 1536 is 24 steps of 64 from 0, which fits one
    // unbroken row of floor. Only its two ends are checked.
    EXPECT_EQ(p[6].x, 0);
    EXPECT_EQ(p[30].x, 1536);
    EXPECT_EQ(p[30].y, 592);
}

TEST_F(Rooms, LoadRoomFileReadsFromDisk) {
    fs::path d = scratch();
    write(d / "R.room", "room R\nO_PISO_01 1 2\n");
    RoomDef r;
    std::string err;
    ASSERT_TRUE(eng::load_room_file(reg, (d / "R.room").string(), r, err)) << err;
    EXPECT_EQ(r.file, (d / "R.room").string());
    ASSERT_EQ(r.placements.size(), 1u);

    // A file that can't be opened has no lines, yet the message still carries ":1:", so every load
    // error has the same file:line form.
    EXPECT_FALSE(eng::load_room_file(reg, (d / "missing.room").string(), r, err));
    EXPECT_EQ(err, (d / "missing.room").string() + ":1: cannot be opened: No such file or directory");
}

TEST_F(Rooms, ALevelAndItsPracticeRoomShareALayout) {
    fs::path d = scratch();
    // This layout includes another in turn, and both names are looked up in the folder that holds
    // the files.
    write(d / "run.layout", "legend # O_PISO_01\ngrid 0 100\n#.#\nend\ninclude spikes.layout\n");
    write(d / "spikes.layout", "O_PICO_RARO 5 6\n");
    write(d / "A.room", "room A\nreinicio -64 0\ninclude run.layout\nNIVEL_FIN 900 0\n");
    write(d / "A_P.room", "room A_P\ninclude run.layout\n");
    RoomDef a, ap;
    std::string err;
    ASSERT_TRUE(eng::load_room_file(reg, (d / "A.room").string(), a, err)) << err;
    ASSERT_TRUE(eng::load_room_file(reg, (d / "A_P.room").string(), ap, err)) << err;
    ASSERT_EQ(a.placements.size(), 5u);
    expect_place(a.placements[0], wall, -64, 0, 2);
    expect_place(a.placements[1], floor, 0, 100, 3);  // lines of the layout file
    expect_place(a.placements[2], floor, 128, 100, 3);
    expect_place(a.placements[3], spike, 5, 6, 1);
    expect_place(a.placements[4], end_type, 900, 0, 4);
    // Two floors and a spike: the practice room gets the shared layout without the wall and end
    // type that only A.room places.
    EXPECT_EQ(ap.placements.size(), 3u);
}

// Includes repeat one another, so a handful of small files could ask for
// millions of instances; the room is refused at the line that goes past the
// limit instead.
TEST_F(Rooms, WhatARoomMayAskForIsCapped) {
    fs::path d = scratch();
    const std::string dir = d.string();
    // One row of 5000 floors, so 40 includes make exactly 200000 instances. Repeating the include
    // also repeats the '#' legend line, which would be a duplicate within one file but must be
    // accepted across includes.
    write(d / "row.layout", "legend # O_PISO_01\ngrid 0 0\n" + std::string(5000, '#') + "\nend\n");
    write(d / "empty.layout", "# nothing\n");
    // Each level includes the next eight times: 8^4 layouts from one line.
    for (int k = 1; k <= 4; ++k) {
        std::string text;
        // Fully expanded, n1 would mean 1 + 8 + 64 + 512 = 585 layout reads but only 4096
        // instances, so it is the cap on layouts that stops it. Four levels are within the allowed
        // nesting, so the depth rule doesn't get there first.
        for (int i = 0; i < 8; ++i) text += k < 4 ? "include n" + std::to_string(k + 1) + ".layout\n" : "O_PISO_01 0 0\n";
        write(d / ("n" + std::to_string(k) + ".layout"), text);
    }
    auto repeat = [](const std::string& line, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += line + "\n";
        return s;
    };
    struct Case {
        const char* what;
        std::string body;
        std::string error;  // "" for a room that loads
    };
    const Case cases[] = {
        {"200000 instances", repeat("include row.layout", 40), ""},
        {"one more", repeat("include row.layout", 40) + "O_PISO_01 0 0\n",
         dir + "/R.room:42: the room places more than 200000 instances"},
        {"inside a layout", repeat("include row.layout", 41),
         dir + "/row.layout:3: the room places more than 200000 instances"},
        {"64 layouts", repeat("include empty.layout", 64), ""},
        {"65 layouts", repeat("include empty.layout", 65), dir + "/R.room:66: the room reads more than 64 layouts in all"},
        {"nested", "include n1.layout\n", "the room reads more than 64 layouts in all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(d / "R.room", "room R\n" + c.body);
        RoomDef r;
        std::string err;
        const bool ok = eng::load_room_file(reg, (d / "R.room").string(), r, err);
        if (c.error.empty()) {
            EXPECT_TRUE(ok) << err;
        } else {
            EXPECT_FALSE(ok);
            EXPECT_NE(err.find(c.error), std::string::npos) << err;
            // The nested case doesn't say which file the message names, so this at least requires
            // a path in the scratch directory.
            EXPECT_NE(err.find(dir), std::string::npos) << err;
        }
    }
}

TEST_F(Rooms, IncludeErrorsNameTheIncludedFile) {
    fs::path d = scratch();
    const std::string dir = d.string();
    write(d / "bad.layout", "O_PISO_01 1 2\nO_PISO_1 3 4\n");
    write(d / "sized.layout", "size 10 10\n");
    write(d / "open.layout", "grid 0 0\n");
    write(d / "self.layout", "include self.layout\n");
    struct Case { std::string line; std::string error; };
    // An error inside a layout names that layout and its own line. A layout that can't be reached
    // at all, through a bad name or a missing file, is reported at the include line of the room.
    const std::vector<Case> cases = {
        {"include bad.layout", dir + "/bad.layout:2: unknown object type 'O_PISO_1'"},
        {"include sized.layout", dir + "/sized.layout:1: 'size' belongs in the room file, not in a layout it includes"},
        {"include open.layout", dir + "/open.layout:1: grid is never closed by 'end'"},
        {"include self.layout", dir + "/self.layout:1: includes nest more than 4 deep"},
        {"include missing.layout",
         dir + "/R.room:2: cannot read 'missing.layout': it cannot be opened: No such file or directory"},
        {"include ../x.layout", dir + "/R.room:2: bad include '../x.layout' (a file name ending in .layout, beside this file)"},
        {"include R.room", dir + "/R.room:2: bad include 'R.room' (a file name ending in .layout, beside this file)"},
        {"include", dir + "/R.room:2: 'include' needs FILE"},
    };
    for (const Case& c : cases) {
        write(d / "R.room", "room R\n" + c.line + "\n");
        RoomDef r;
        std::string err;
        EXPECT_FALSE(eng::load_room_file(reg, (d / "R.room").string(), r, err)) << c.line;
        EXPECT_EQ(err, c.error) << c.line;
    }
}

// A layout's name cannot leave the folder, and neither can a link standing
// at that name: the room is refused, and nothing of the file it points to
// (a system file, say) shows in the message. A link within the folder, and
// anything that is no plain file, are what they seem.
TEST_F(Rooms, AnIncludeStaysInsideTheRoomsFolder) {
    fs::path d = scratch(), outside = d.string() + "_outside";
    fs::create_directories(outside);
    // This folder isn't made by scratch(), so it must be listed here for TearDown to delete it.
    dirs.push_back(outside);
    // If this text were parsed as a layout, the refusal would quote its first word. The check for
    // "root" further down relies on that content.
    write(outside / "secret.layout", "root:x:0:0:root:/root:/bin/bash\n");
    fs::create_directories(d / "parts");
    write(d / "parts" / "floor.txt", "O_PISO_01 0 0\n");
    fs::create_symlink(outside / "secret.layout", d / "secret.layout");
    fs::create_symlink(outside, d / "away");
    // The link's own name has to end in .layout, but its target may have another ending and lie in
    // a subfolder, as long as it stays below the room's folder.
    fs::create_symlink(d / "parts" / "floor.txt", d / "floor.layout");
    fs::create_directories(d / "folder.layout");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo((d / "pipe.layout").c_str(), 0644), 0);
    // The refusal shows the folder with links resolved, which can differ from d when the temporary
    // directory is itself reached through a link. The start of the message keeps the path as the
    // caller gave it, hence d is used for that part.
    const std::string dir = fs::canonical(d).string();
    struct Case {
        std::string line;
        std::string error;  // "" for a room that loads
    } cases[] = {
        {"include floor.layout", ""},
        {"include secret.layout", "R.room:2: bad include 'secret.layout' (it leads outside the folder " + dir + ")"},
        {"include folder.layout", "R.room:2: cannot read 'folder.layout': it is not a regular file"},
        {"include pipe.layout", "R.room:2: cannot read 'pipe.layout': it is not a regular file"},
    };
    ::alarm(20);  // a pipe read would hang: end the test run instead
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        write(d / "R.room", "room R\n" + c.line + "\n");
        RoomDef r;
        std::string err;
        const bool ok = eng::load_room_file(reg, (d / "R.room").string(), r, err);
        if (c.error.empty()) {
            EXPECT_TRUE(ok) << err;
            EXPECT_EQ(r.placements.size(), 1u);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(err, (d / c.error).string());
            EXPECT_EQ(err.find("root"), std::string::npos) << err;
        }
    }
    // A room file reached through a linked folder takes its own folder as
    // the bound, wherever that is.
    write(outside / "inner.layout", "O_PISO_01 0 0\n");
    // Opened below as away/Q.room. Its layout lies outside d, so this loads only if the bound is
    // taken from the folder the link leads to.
    write(outside / "Q.room", "room Q\ninclude inner.layout\n");
    RoomDef q;
    std::string err;
    EXPECT_TRUE(eng::load_room_file(reg, (d / "away" / "Q.room").string(), q, err)) << err;
    ::alarm(0);
}

TEST_F(Rooms, ListKeepsOrderTxtOrder) {
    fs::path d = scratch();
    write(d / "order.txt", "# first the menu\r\nMENU_PRINCIPAL\r\n\r\n  NIVEL_01   # level one\r\nNIVEL_01_P\r\n");
    write(d / "MENU_PRINCIPAL.room", "room MENU_PRINCIPAL\n");
    write(d / "NIVEL_01.room", "room NIVEL_01\nO_PISO_01 0 0\n");
    write(d / "NIVEL_01_P.room", "room NIVEL_01_P\n");
    // This text would fail to parse, so a successful load shows that files missing from order.txt
    // are left alone.
    write(d / "UNLISTED.room", "not even a room file\n");
    std::vector<RoomDef> rooms;
    std::string err;
    ASSERT_TRUE(eng::load_room_list(reg, d.string(), rooms, err)) << err;
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(rooms[0].name, "MENU_PRINCIPAL");
    EXPECT_EQ(rooms[1].name, "NIVEL_01");
    EXPECT_EQ(rooms[2].name, "NIVEL_01_P");
    EXPECT_EQ(rooms[1].file, d.string() + "/NIVEL_01.room");
    EXPECT_EQ(rooms[1].placements.size(), 1u);
}

TEST_F(Rooms, ListErrorsNameFileAndLine) {
    struct Case {
        std::string order;
        std::string file;  // order.txt or the room file the message names
        int line;
        std::string says;
    } cases[] = {
        {"A\nMISSING\n", "order.txt", 2, "/MISSING.room cannot be opened: No such file or directory"},
        {"A\n# again\nA\n", "order.txt", 3, "room 'A' is listed twice (first on line 1)"},
        {"A B\n", "order.txt", 1, "one room name a line"},
        {"../A\n", "order.txt", 1, "bad room name"},
        {"# nothing\n\n", "order.txt", 1, "names no rooms"},
        {"A\nWRONG_NAME\n", "WRONG_NAME.room", 2, "room is named 'OTHER' but its file is WRONG_NAME.room"},
        {"A\nBROKEN\n", "BROKEN.room", 3, "unknown object type 'O_PISO_1'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        // Recreated for each case, so every order.txt starts from the same three room files.
        fs::path d = scratch();
        write(d / "order.txt", c.order);
        write(d / "A.room", "room A\n");
        write(d / "WRONG_NAME.room", "# a comment\nroom OTHER\n");
        write(d / "BROKEN.room", "room BROKEN\nO_PISO_01 0 0\nO_PISO_1 64 0\n");
        // The list starts with one marked entry. Several cases fail only after room A has been
        // read, and even then the caller's list must stay as it was.
        std::vector<RoomDef> rooms(1);
        rooms[0].name = "untouched";
        std::string err;
        EXPECT_FALSE(eng::load_room_list(reg, d.string(), rooms, err));
        std::string prefix = (d / c.file).string() + ":" + std::to_string(c.line) + ": ";
        EXPECT_EQ(err.rfind(prefix, 0), 0u) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        ASSERT_EQ(rooms.size(), 1u);
        EXPECT_EQ(rooms[0].name, "untouched");
    }
}

TEST_F(Rooms, ListWithoutOrderTxtSaysSo) {
    fs::path d = scratch();
    std::vector<RoomDef> rooms;
    std::string err;
    // The folder is passed with a trailing slash, and the expected message has just one slash
    // before order.txt.
    EXPECT_FALSE(eng::load_room_list(reg, d.string() + "/", rooms, err));
    EXPECT_EQ(err, d.string() + "/order.txt:1: cannot be opened: No such file or directory");
}

} // namespace
