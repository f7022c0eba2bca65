// The sort keys and the program's own sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "inquiry/sort_keys.h"

namespace vantrel {
namespace {

std::vector<std::string> Texts(const std::vector<char>& block, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i)
    out.emplace_back(block.data() + std::size_t(i) * kSortKeyWidth);
  return out;
}

std::vector<char> Block(const std::vector<std::string>& keys) {
  std::vector<char> block(keys.size() * kSortKeyWidth + 1, 0);
  for (std::size_t i = 0; i < keys.size(); ++i)
    std::memcpy(block.data() + i * kSortKeyWidth, keys[i].c_str(), keys[i].size() + 1);
  return block;
}

TEST(SortKeys, MatchesStdSortOnRandomBlocks) {
  std::random_device rd;
  for (int round = 0; round < 40; ++round) {
    const unsigned seed = rd();
    std::mt19937 gen(seed);
    const int count = round < 10 ? round : int(gen() % 3000);
    // Few distinct group values, so long runs share a group and differ by number.
    std::vector<std::string> keys;
    std::vector<int> numbers(9999);
    for (int i = 0; i < 9999; ++i)
      numbers[i] = i + 1;
    std::shuffle(numbers.begin(), numbers.end(), gen);
    char group[2] = {0, 0};
    for (int i = 0; i < count; ++i) {
      char key[kSortKeyWidth];
      group[0] = char('A' + gen() % 5);
      FormatSortKey(key, gen() % 4 == 0 ? std::string_view("\xe9") : std::string_view(group),
                    numbers[i]);
      keys.emplace_back(key);
    }
    std::vector<char> block = Block(keys);
    SortKeys(block.data(), count, kSortKeyWidth);
    std::vector<std::string> expected = keys;
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
      return std::strcmp(a.c_str(), b.c_str()) < 0;
    });
    ASSERT_EQ(Texts(block, count), expected) << "seed " << seed << ", count " << count;
  }
}

// Keys that differ anywhere in their 30 characters, with bytes above 127;
// and blocks where some texts end early, which sort and move as texts.
TEST(SortKeys, MatchesStdSortWhereverTheKeysDiffer) {
  struct Shape {
    const char* name;
    bool short_texts;
  };
  const Shape shapes[] = {{"full keys", false}, {"short texts", true}};
  std::random_device rd;
  for (const Shape& shape : shapes) {
    for (int round = 0; round < 10; ++round) {
      const unsigned seed = rd();
      std::mt19937 gen(seed);
      const int count = 1 + int(gen() % 2000);
      std::vector<std::string> keys;
      for (int i = 0; i < count; ++i) {
        // Few letters, so neighbours share long beginnings.
        std::string group(gen() % 26, 'a');
        for (char& c : group)
          c = "ab\xe9 "[gen() % 4];
        char key[kSortKeyWidth];
        FormatSortKey(key, group, int(gen() % 10000));
        std::string text(key);
        if (shape.short_texts && gen() % 3 == 0)
          text.resize(gen() % text.size());
        keys.push_back(text);
      }
      std::vector<char> block = Block(keys);
      SortKeys(block.data(), count, kSortKeyWidth);
      std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        return std::strcmp(a.c_str(), b.c_str()) < 0;
      });
      ASSERT_EQ(Texts(block, count), keys) << shape.name << ", seed " << seed;
    }
  }
}

// Seven records go through the quicksort (hi - lo = 6), six through the
// bubble sort alone; both in reverse order, the worst case of each.
TEST(SortKeys, SixAndSevenReversedRecords) {
  for (int n : {6, 7}) {
    std::vector<std::string> keys;
    for (int i = n; i >= 1; --i) {
      char key[kSortKeyWidth];
      FormatSortKey(key, std::to_string(i), 100 + i);
      keys.emplace_back(key);
    }
    std::vector<char> block = Block(keys);
    SortKeys(block.data(), n, kSortKeyWidth);
    std::reverse(keys.begin(), keys.end());
    EXPECT_EQ(Texts(block, n), keys) << n;
  }
}

TEST(SortKeys, NoKeysSortNothing) {
  char block[1] = {'x'};
  SortKeys(block, 0, kSortKeyWidth);
  EXPECT_EQ(block[0], 'x');
}

TEST(SortKey, FormatAndNumber) {
  char key[kSortKeyWidth];
  FormatSortKey(key, "91/03/07", 6012);
  EXPECT_STREQ(key, "91/03/07                  6012");
  EXPECT_EQ(SortKeyItemNumber(key), 6012);
  // Blanks among the digits read as zeros and are written over.
  std::memcpy(key + 26, "  42", 4);
  EXPECT_EQ(SortKeyItemNumber(key), 42);
  EXPECT_STREQ(key + 26, "0042");
  // A group value longer than its field leaves the number where it belongs.
  FormatSortKey(key, std::string(40, 'x'), 7);
  EXPECT_EQ(std::strlen(key), 30u);
  EXPECT_EQ(SortKeyItemNumber(key), 7);
}

// A register of any size fits: no limit of one 64 KB segment.
TEST(SortKeyBlock, HoldsAndSortsAWholeLargeRegister) {
  SortKeyBlock block;
  ASSERT_TRUE(block.Allocate(10000));
  for (int n = 9999; n >= 1; --n)
    ASSERT_TRUE(block.Add(std::to_string(n % 7), n));
  block.Sort();
  ASSERT_EQ(block.count(), 9999);
  for (int i = 1; i < block.count(); ++i)
    ASSERT_LT(std::strcmp(block.key(i - 1), block.key(i)), 0) << i;
  // An estimate that came out short still takes every key.
  ASSERT_TRUE(block.Allocate(2));
  for (int n = 1; n <= 100; ++n)
    ASSERT_TRUE(block.Add("g", n));
  EXPECT_EQ(block.count(), 100);
  EXPECT_EQ(SortKeyItemNumber(block.key(99)), 100);
}

}  // namespace
}  // namespace vantrel
