// The example room in docs/rooms.md is one the game itself reads: every
// type it names is one of the game's.
#include "tests/doc_text.h"
#include "tests/game/harness.h"

#include <string>

TEST(DocsExample, TheRoomFileExampleLoadsInTheGame) {
    const std::string text = test::first_code_block(TEST_DATA_DIR "/../../docs/rooms.md");
    ASSERT_FALSE(text.empty()) << "docs/rooms.md";
    eng::RoomDef r;
    std::string err;
    EXPECT_TRUE(eng::parse_room(game::registry(), text, "docs/rooms.md", r, err)) << err;
    EXPECT_EQ(r.placements.size(), 31u);
}
