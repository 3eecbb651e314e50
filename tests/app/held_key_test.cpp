#include "app/held_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One event: a WM_HOTKEY of key Id with the key down or up at that moment ('P'), or a look at the
// held key ('L'), and whether a WM_HOTKEY is taken as a press.
struct TEvent {
  char Kind;
  int Id;
  bool Down;
  bool Acts;
};

TEST(HeldKeyFilter, RepeatsOfAHeldKeyAreNotPresses) {
  struct TCase {
    std::string Name;
    std::vector<TEvent> Events;
  };
  const TCase cases[] = {
      {"a key held down acts once", {{'P', 1, true, true}, {'P', 1, true, false}, {'P', 1, true, false}}},
      {"released, then pressed again, acts again",
       {{'P', 1, true, true}, {'P', 1, true, false}, {'L', 0, false, false}, {'P', 1, true, true}}},
      {"still down when looked at: the next one is a repeat",
       {{'P', 1, true, true}, {'L', 0, true, false}, {'P', 1, true, false}}},
      {"a quick tap, up before its message is handled, leaves no key held",
       {{'P', 1, false, true}, {'P', 1, true, true}}},
      {"another key while the first is held acts",
       {{'P', 1, true, true}, {'P', 2, true, true}, {'P', 1, true, true}, {'P', 1, true, false}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    app::THeldKeyFilter filter;
    for (std::size_t i = 0; i < c.Events.size(); ++i) {
      const TEvent& e = c.Events[i];
      SCOPED_TRACE("event " + std::to_string(i));
      if (e.Kind == 'L') {
        filter.Seen(e.Down);
      } else {
        EXPECT_EQ(filter.Press(e.Id, e.Down), e.Acts);
      }
    }
  }
}

TEST(HeldKeyFilter, NamesTheKeyToLookAtUntilItIsSeenUp) {
  app::THeldKeyFilter filter;
  EXPECT_EQ(filter.Held(), 0);
  filter.Press(3, true);
  EXPECT_EQ(filter.Held(), 3);
  filter.Seen(true);
  EXPECT_EQ(filter.Held(), 3);
  filter.Seen(false);
  EXPECT_EQ(filter.Held(), 0);
}

}  // namespace
