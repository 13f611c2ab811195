// Differential fuzz target for the array list.
//
// Each input byte is one operation on a List and on a small model of the same
// list (a vector and an index) written from the walk protocol alone. After
// every operation the two must agree on every result and on the whole state;
// the first difference aborts with a message naming the operation.
//
// A byte's low three bits choose the operation, the other five its argument:
//   0 ListInit        1 LInSert of point (arg % 4)   2 LInSert of the last
//   inserted point    3 LInSert of arg + 1 points    4 LFirst   5 LNext
//   6 LRemove         7 LCount
#include <point_list/point_list.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#define FUZZ_GETPID _getpid
#else
#include <unistd.h>
#define FUZZ_GETPID getpid
#endif

namespace {

// A model of the list: the elements in order and the index of the element
// last delivered, -1 before the first.
struct Model {
  // The list's contract, stated here rather than taken from its header.
  static constexpr std::size_t kCapacity = 100;

  std::vector<P*> items;
  std::int32_t cursor = -1;

  void Init() {
    items.clear();
    cursor = -1;
  }
  // Returns false when the list is full and refuses the point.
  bool Insert(P* point) {
    if (items.size() == kCapacity) {
      return false;
    }
    items.push_back(point);
    return true;
  }
  P* First() {
    if (items.empty()) {
      return nullptr;
    }
    cursor = 0;
    return items[0];
  }
  P* Next() {
    if (static_cast<std::size_t>(cursor + 1) >= items.size()) {
      return nullptr;
    }
    ++cursor;
    return items[static_cast<std::size_t>(cursor)];
  }
  P* Remove() {
    if (cursor < 0 || static_cast<std::size_t>(cursor) >= items.size()) {
      return nullptr;
    }
    P* const removed = items[static_cast<std::size_t>(cursor)];
    items.erase(items.begin() + cursor);
    --cursor;
    return removed;
  }
};

[[noreturn]] void Mismatch(std::size_t op_index, std::uint8_t op, const char* what) {
  std::fprintf(stderr, "list and model differ after operation %zu (byte 0x%02X): %s\n", op_index,
               op, what);
  std::abort();
}

// "저장 공간 초과" in code page 949, then the newline that puts adds.
constexpr char kListFull[] = "\xC0\xFA\xC0\xE5 \xB0\xF8\xB0\xA3 \xC3\xCA\xB0\xFA\n";
constexpr std::size_t kListFullSize = sizeof kListFull - 1;

// stdout goes to a scratch file in binary mode in the temporary folder, so
// that what the list writes (its refusals of a full list, and nothing else)
// can be counted and read back byte for byte through a second handle. Where
// the system allows it (not on Windows), the file's name is removed at once,
// so nothing is left behind however the process ends; elsewhere it is
// removed at exit.
class StdoutTap {
 public:
  StdoutTap() : path_(TempFolder() + "/point_list_fuzz_stdout." + std::to_string(FUZZ_GETPID())) {
    if (std::freopen(path_.c_str(), "wb", stdout) == nullptr ||
        (reader_ = std::fopen(path_.c_str(), "rb")) == nullptr) {
      std::fprintf(stderr, "cannot send stdout to %s\n", path_.c_str());
      std::abort();
    }
#ifndef _WIN32
    std::remove(path_.c_str());
#endif
  }
  ~StdoutTap() {
    std::fclose(reader_);
    std::fclose(stdout);  // a file still open cannot be removed on Windows
    std::remove(path_.c_str());
  }
  StdoutTap(const StdoutTap&) = delete;
  StdoutTap& operator=(const StdoutTap&) = delete;

  // Forgets what was written so far.
  void Clear() const {
    std::fflush(stdout);
    std::rewind(stdout);
  }
  // How many bytes were written since the last Clear.
  static std::size_t Written() { return static_cast<std::size_t>(std::ftell(stdout)); }
  // Whether what was written since the last Clear is `copies` full-list lines.
  bool HoldsRefusals(std::size_t copies) const {
    if (Written() != copies * kListFullSize) {
      return false;
    }
    std::fflush(stdout);
    std::rewind(reader_);
    char line[kListFullSize];
    std::size_t same = 0;
    while (same < copies && std::fread(line, 1, kListFullSize, reader_) == kListFullSize &&
           std::memcmp(line, kListFull, kListFullSize) == 0) {
      ++same;
    }
    return same == copies;
  }

 private:
  // The system's folder for temporary files, as its usual variables name it.
  static std::string TempFolder() {
    for (const char* name : {"TMPDIR", "TMP", "TEMP"}) {
      if (const char* folder = std::getenv(name)) {
        if (*folder != '\0') {
          return folder;
        }
      }
    }
    return "/tmp";
  }

  std::string path_;
  FILE* reader_ = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const StdoutTap tap;
  static P pool[4] = {{1, 1}, {2, 2}, {3, 3}, {1, 1}};

  // Slots the list has never written hold a pointer that no operation may
  // ever hand out.
  P poison{};
  const std::unique_ptr<List> list(new List);
  for (P*& slot : list->items) {
    slot = &poison;
  }
  list->count = -7;
  list->cursor = 42;
  ListInit(*list);
  Model model;

  P* last_inserted = &pool[0];
  std::size_t refusals = 0;
  tap.Clear();
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t op = data[i];
    const unsigned arg = op >> 3U;

    const auto insert = [&](P* point) {
      const bool accepted = model.Insert(point);
      LInSert(*list, point);
      if (!accepted && StdoutTap::Written() != ++refusals * kListFullSize) {
        Mismatch(i, op, "stdout does not hold one line for each refusal of a full list");
      }
      last_inserted = point;
    };
    const auto deliver = [&](int (*step)(List&, P*&), P* expected) {
      P sentinel{};
      P* out = &sentinel;
      const int result = step(*list, out);
      if (result != (expected != nullptr ? 1 : 0)) {
        Mismatch(i, op, "delivery result");
      }
      if (out != (expected != nullptr ? expected : &sentinel)) {
        Mismatch(i, op, "delivered pointer, or out-argument changed without a delivery");
      }
    };

    switch (op & 7U) {
      case 0:
        ListInit(*list);
        model.Init();
        break;
      case 1:
        insert(&pool[arg % 4]);
        break;
      case 2:
        insert(last_inserted);
        break;
      case 3:
        for (unsigned n = 0; n <= arg; ++n) {
          insert(&pool[n % 4]);
        }
        break;
      case 4:
        deliver(LFirst, model.First());
        break;
      case 5:
        deliver(LNext, model.Next());
        break;
      case 6:
        if (LRemove(*list) != model.Remove()) {
          Mismatch(i, op, "LRemove result");
        }
        break;
      default:
        if (LCount(*list) != static_cast<int>(model.items.size())) {
          Mismatch(i, op, "LCount");
        }
        break;
    }

    if (list->count != static_cast<std::int32_t>(model.items.size())) {
      Mismatch(i, op, "count");
    }
    if (list->cursor != model.cursor) {
      Mismatch(i, op, "cursor");
    }
    if (!std::equal(model.items.begin(), model.items.end(), list->items)) {
      Mismatch(i, op, "stored pointers");
    }
  }
  if (!tap.HoldsRefusals(refusals)) {
    Mismatch(size, 0, "stdout holds more or other than the refusals of a full list");
  }
  return 0;
}
