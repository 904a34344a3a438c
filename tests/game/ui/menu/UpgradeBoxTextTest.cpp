/*
 * Checks the text UnlockText returns: a level count such as 2/6, or a closing message when the
 * maxed flag is set.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ui/UpgradeBox.h"

namespace {

TEST(UpgradeBoxTextTest, TheUnlockLineCountsTheStartLevelUntilTheTopOne) {
  struct Case {
    int level, maxLevel;
    bool maxed;
    std::string text;
  };
  // 9 of 10 is the last level that still shows a count.
  for (const Case& c : {Case{2, 6, false, "UNLOCKED\n2/6"}, Case{1, 10, false, "UNLOCKED\n1/10"},
                        Case{9, 10, false, "UNLOCKED\n9/10"}, Case{10, 10, true, "UNLOCKED ALL\nMORE COMING SOON!"}}) {
    EXPECT_EQ(Orvik::UpgradeBox::UnlockText(c.level, c.maxLevel, c.maxed), c.text);
  }
}

}  // namespace
