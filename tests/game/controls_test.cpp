// The controls as the player is told them: the README's controls table and
// the settings screen's panel come from one table (objects/controls.h), and
// the keys it names are the keys the game answers.
#include "objects/controls.h"
#include "tests/doc_text.h"
#include "tests/game/harness.h"

#include <iterator>
#include <string>

namespace {

TEST(Controls, TheReadmeTableIsTheGamesTable) {
    const auto rows = test::table_after(TEST_DATA_DIR "/../../README.md", "## Controls");
    ASSERT_EQ(rows.size(), std::size(game::kControls)) << "README.md's controls table";
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("README.md controls row " + std::to_string(i + 1));
        ASSERT_EQ(rows[i].size(), 2u);
        EXPECT_EQ(rows[i][0], game::kControls[i].action);
        EXPECT_EQ(rows[i][1], game::kControls[i].keys);
    }
}

// A key the game answers that no control names goes untold; a key a control
// names that no type answers is a promise the game does not keep.
TEST(Controls, TheKeysTheGameAnswersAreTheKeysItTells) {
    uint32_t told = 0;
    for (const game::Control& c : game::kControls) told |= c.answered;
    const eng::Registry& reg = game::registry();
    uint32_t answered = 0;
    for (eng::TypeId t = 0; t < reg.type_count(); ++t) {
        for (int k = 0; k < eng::kKeyCount; ++k) {
            const eng::Key key = static_cast<eng::Key>(k);
            for (eng::Ev e : {eng::key_held(key), eng::key_pressed(key), eng::key_released(key)})
                if (reg.def(t).on[static_cast<size_t>(e)]) answered |= game::key_set({key});
        }
    }
    for (int k = 0; k < eng::kKeyCount; ++k) {
        const eng::Key key = static_cast<eng::Key>(k);
        const bool is_told = told & game::key_set({key}), is_answered = answered & game::key_set({key});
        EXPECT_EQ(is_told, is_answered) << eng::key_name(key) << (is_told ? " is told but no type answers it"
                                                                          : " is answered but no control tells it");
    }
}

} // namespace
