#include <gtest/gtest.h>
#include <point_list/point_list.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "expected_list.h"
#include "test_io.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// ---- The point record ----

TEST(PointTest, SetPOverwritesBothCoordinates) {
  const P cases[] = {{0, 0}, {-3, 12}, {kMin, kMax}, {kMax, kMin}};
  for (const P& c : cases) {
    SCOPED_TRACE("(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")");
    P p{c.y ^ 1, c.x ^ 1};  // other values in both fields before
    SetP(p, c.x, c.y);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

TEST(PointTest, PCompGivesTheSameResultInBothOrders) {
  struct Case {
    P a;
    P b;
    int expected;
    bool same_record;  // b is a itself
  };
  const Case cases[] = {
      {{-3, 12}, {}, 0, true},
      {{3, 4}, {3, 4}, 0, false},
      {{kMin, kMax}, {kMin, kMax}, 0, false},
      {{1, 5}, {1, 9}, 1, false},
      {{kMin, 0}, {kMin, -1}, 1, false},
      {{4, 2}, {7, 2}, 2, false},
      {{kMax, 5}, {kMin, 5}, 2, false},
      {{1, 2}, {3, 4}, -1, false},
      {{0, 0}, {kMin, kMax}, -1, false},
      {{2, 1}, {1, 2}, -1, false},
  };
  for (const Case& c : cases) {
    const P& b = c.same_record ? c.a : c.b;
    SCOPED_TRACE(
        "(" + std::to_string(c.a.x) + "," + std::to_string(c.a.y) + ") vs " +
        (c.same_record ? "itself" : "(" + std::to_string(b.x) + "," + std::to_string(b.y) + ")"));
    EXPECT_EQ(PComp(c.a, b), c.expected);
    EXPECT_EQ(PComp(b, c.a), c.expected);
  }
}

TEST(PointTest, ShowPWritesOneLineWithNoBlanks) {
  struct Case {
    P p;
    std::string expected;
  };
  const Case cases[] = {
      {{1, 2}, "(1,2)\n"},
      {{-3, 12}, "(-3,12)\n"},
      {{0, 0}, "(0,0)\n"},
      {{kMin, kMax}, "(-2147483648,2147483647)\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CaptureStdout([&] { ShowP(c.p); }), OnPlatform(c.expected));
  }
}

// ---- The array list ----

// No walk of a list can deliver more elements than a list holds, 100; a
// walk that goes on past that never ends, and is stopped.
constexpr std::size_t kLongestWalk = 100;

// A list over four distinct points, p[0] to p[3], and a sentinel that no
// operation should ever hand out.
class ListTest : public ::testing::Test {
 public:
  void SetUp() override {
    // What ListInit must overwrite, so that a test cannot pass on a list that
    // merely started out zeroed.
    list_.count = 77;
    list_.cursor = 5;
    ListInit(list_);
  }

  void Store(int n) {
    for (int i = 0; i < n; ++i) {
      LInSert(list_, &p_[i]);
    }
  }

  // The points p[i] for each i of `indices`, in that order.
  std::vector<P*> Points(const std::vector<int>& indices) {
    std::vector<P*> points;
    for (const int i : indices) {
      points.push_back(&p_[i]);
    }
    return points;
  }

  // The stored pointers, in slot order.
  std::vector<P*> Elements() const {
    return std::vector<P*>(list_.items, list_.items + list_.count);
  }

  // Walks with LNext alone until it returns 0, collecting what it delivers.
  std::vector<P*> RestOfWalk() {
    std::vector<P*> delivered;
    P* data = &sentinel_;
    while (LNext(list_, data) != 0) {
      delivered.push_back(data);
      if (delivered.size() > kLongestWalk) {
        ADD_FAILURE() << "the walk goes on past " << kLongestWalk << " deliveries";
        break;
      }
    }
    return delivered;
  }

  List list_{};
  std::array<P, 4> p_{{{1, 1}, {2, 2}, {3, 3}, {4, 4}}};
  P sentinel_{0, 0};
};

TEST_F(ListTest, FreshListIsEmptyAndDeliversNothing) {
  EXPECT_EQ(LCount(list_), 0);
  P* data = &sentinel_;
  EXPECT_EQ(LFirst(list_, data), 0);
  EXPECT_EQ(LNext(list_, data), 0);
  EXPECT_EQ(data, &sentinel_);
  EXPECT_EQ(list_.cursor, -1);
}

TEST_F(ListTest, LNextAloneWalksAFreshlyFilledListThenLFirstRestarts) {
  Store(3);
  EXPECT_EQ(RestOfWalk(), Points({0, 1, 2}));
  EXPECT_EQ(list_.cursor, 2);

  P* data = &sentinel_;
  ASSERT_EQ(LFirst(list_, data), 1);
  EXPECT_EQ(data, &p_[0]);
  EXPECT_EQ(list_.cursor, 0);
  EXPECT_EQ(RestOfWalk(), Points({1, 2}));
}

TEST_F(ListTest, EndedWalkLeavesOutArgumentAndCursorAlone) {
  Store(2);
  RestOfWalk();
  P* data = &sentinel_;
  EXPECT_EQ(LNext(list_, data), 0);
  EXPECT_EQ(data, &sentinel_);
  EXPECT_EQ(list_.cursor, 1);
}

TEST_F(ListTest, PointInsertedTwiceIsDeliveredTwice) {
  LInSert(list_, &p_[0]);
  LInSert(list_, &p_[1]);
  LInSert(list_, &p_[0]);
  EXPECT_EQ(RestOfWalk(), Points({0, 1, 0}));
}

TEST_F(ListTest, AppendingAfterAnEndedWalkDeliversTheNewPointNext) {
  Store(2);
  RestOfWalk();
  LInSert(list_, &p_[2]);
  EXPECT_EQ(RestOfWalk(), Points({2}));
}

TEST_F(ListTest, ListInitEmptiesAFilledList) {
  Store(3);
  P* data = nullptr;
  LFirst(list_, data);
  LNext(list_, data);
  ListInit(list_);
  EXPECT_EQ(LCount(list_), 0);
  EXPECT_EQ(list_.cursor, -1);
  data = &sentinel_;
  EXPECT_EQ(LFirst(list_, data), 0);
  EXPECT_EQ(data, &sentinel_);
}

// Removal of the element that a walk has just delivered.
struct RemovalCase {
  const char* name;
  int stored;                  // p[0] .. p[stored - 1] are inserted
  int walk_to;                 // the slot the walk stands on when LRemove is called
  std::vector<int> remaining;  // indices into p, in slot order
  int cursor_after;
  std::vector<int> walk_after;  // what LNext then delivers, to the end
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class RemovalTest : public ListTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalTest, RemovesTheDeliveredElementAndTheWalkGoesOn) {
  const RemovalCase& c = GetParam();
  Store(c.stored);
  P* data = &sentinel_;
  ASSERT_EQ(LFirst(list_, data), 1);
  for (int i = 0; i < c.walk_to; ++i) {
    ASSERT_EQ(LNext(list_, data), 1);
  }
  ASSERT_EQ(data, &p_[c.walk_to]);

  EXPECT_EQ(LRemove(list_), &p_[c.walk_to]);

  EXPECT_EQ(Elements(), Points(c.remaining));
  EXPECT_EQ(LCount(list_), static_cast<int>(c.remaining.size()));
  EXPECT_EQ(list_.cursor, c.cursor_after);
  EXPECT_EQ(RestOfWalk(), Points(c.walk_after));
}

INSTANTIATE_TEST_SUITE_P(UnderTheCursor, RemovalTest,
                         ::testing::Values(RemovalCase{"Middle", 4, 1, {0, 2, 3}, 0, {2, 3}},
                                           RemovalCase{"FirstSlot", 3, 0, {1, 2}, -1, {1, 2}},
                                           RemovalCase{"LastElement", 3, 2, {0, 1}, 1, {}},
                                           RemovalCase{"OnlyElement", 1, 0, {}, -1, {}}),
                         [](const ::testing::TestParamInfo<RemovalCase>& param_info) {
                           return param_info.param.name;
                         });

TEST_F(ListTest, WalkThatRemovesEveryElementEmptiesTheList) {
  Store(4);
  std::vector<P*> removed;
  P* data = nullptr;
  for (int more = LFirst(list_, data); more != 0; more = LNext(list_, data)) {
    ASSERT_EQ(LRemove(list_), data);
    removed.push_back(data);
    ASSERT_LE(removed.size(), kLongestWalk) << "the walk does not end";
  }
  EXPECT_EQ(removed, Points({0, 1, 2, 3}));
  EXPECT_EQ(LCount(list_), 0);
  EXPECT_EQ(list_.cursor, -1);
  data = &sentinel_;
  EXPECT_EQ(LNext(list_, data), 0);
  EXPECT_EQ(LFirst(list_, data), 0);
  EXPECT_EQ(data, &sentinel_);
}

// LRemove when the cursor designates no element: it must hand back nothing
// and leave the list exactly as it was. The last case is no state the list's
// own operations leave, but one a caller that writes the fields can: the
// vacated slot at the cursor still holds a copy of a pointer the list keeps,
// and handing it back would have the caller free a point still stored.
TEST_F(ListTest, LRemoveWithNoElementUnderTheCursorChangesNothing) {
  struct Case {
    const char* name;
    void (*arrange)(ListTest&);
  };
  const Case cases[] = {
      {"fresh list", [](ListTest&) {}},
      {"filled, not walked", [](ListTest& t) { t.Store(3); }},
      {"first slot just removed",
       [](ListTest& t) {
         t.Store(3);
         P* data = nullptr;
         LFirst(t.list_, data);
         LRemove(t.list_);
       }},
      {"emptied by ListInit after a walk",
       [](ListTest& t) {
         t.Store(3);
         t.RestOfWalk();
         ListInit(t.list_);
       }},
      {"cursor set on the slot vacated by a removal",
       [](ListTest& t) {
         t.Store(3);
         P* data = nullptr;
         LFirst(t.list_, data);
         LRemove(t.list_);
         t.list_.cursor = 2;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListInit(list_);
    c.arrange(*this);
    const std::vector<P*> before = Elements();
    const std::int32_t count = list_.count;
    const std::int32_t cursor = list_.cursor;

    EXPECT_EQ(LRemove(list_), nullptr);
    EXPECT_EQ(Elements(), before);
    EXPECT_EQ(list_.count, count);
    EXPECT_EQ(list_.cursor, cursor);
  }
}

TEST_F(ListTest, FullListRefusesTheNextPointWithOneLine) {
  std::vector<P> points(kCapacity + 1);
  const std::string quiet = CaptureStdout([&] {
    for (int i = 0; i < kCapacity; ++i) {
      LInSert(list_, &points[i]);
    }
  });
  EXPECT_EQ(quiet, "");
  ASSERT_EQ(LCount(list_), kCapacity);
  P* data = nullptr;
  LFirst(list_, data);  // the refusal must not move the cursor either

  const std::string expected = OnPlatform(std::string(kFullListLine) + "\n");
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(CaptureStdout([&] { LInSert(list_, &points[kCapacity]); }), expected);
    EXPECT_EQ(LCount(list_), kCapacity);
    EXPECT_EQ(list_.cursor, 0);
    for (int i = 0; i < kCapacity; ++i) {
      ASSERT_EQ(list_.items[i], &points[i]) << "slot " << i;
    }
  }
}

}  // namespace
