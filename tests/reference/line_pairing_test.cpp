#include "reference/line_pairing.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace klatkarz::reference {
namespace {

using Range = std::pair<uint32_t, uint32_t>;

// pairs needs one entry for each span in editor, and refPaired one for each span in reference:
// whole vectors are compared, so a row with a missing entry fails. An editor line without a
// partner is written {0, 0}.
struct PairingCase {
  const char* name;
  std::vector<TimeSpan> editor;
  std::vector<TimeSpan> reference;
  std::vector<Range> pairs;        // per editor line
  std::vector<uint8_t> refPaired;  // per reference line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PairingCase. A failing row is then shown by its name.
void PrintTo(const PairingCase& c, std::ostream* os) {
  *os << c.name;
}

class Pairing : public ::testing::TestWithParam<PairingCase> {};

TEST_P(Pairing, PairsLinesThatShareTime) {
  const PairingCase& c = GetParam();
  const LinePairs pairs = PairLines(c.editor, c.reference);
  std::vector<Range> got;
  // The indices count only when Paired() is true. An unpaired line becomes {0, 0} here, so the
  // table does not depend on what such a range holds.
  for (const PairRange& r : pairs.editor)
    got.emplace_back(r.Paired() ? r.first : 0, r.Paired() ? r.last : 0);
  EXPECT_EQ(got, c.pairs);
  EXPECT_EQ(pairs.referencePaired, c.refPaired);
}

// Reference: three lines, 1-3 s, 4-6 s, 7-9 s.
const std::vector<TimeSpan> kReference = {{1000, 3000}, {4000, 6000}, {7000, 9000}};

// Any shared time is enough: 3900-4100 has 100 ms in common with 4000-6000 and pairs with index 1.
// In EditorSplitsALine nothing covers 4-6 s, so that reference line keeps the flag 0 while its
// neighbours have 1.
INSTANTIATE_TEST_SUITE_P(
    Table, Pairing,
    ::testing::Values(PairingCase{"SameTiming",
                                  {{1000, 3000}, {4000, 6000}, {7000, 9000}},
                                  kReference,
                                  {{0, 1}, {1, 2}, {2, 3}},
                                  {1, 1, 1}},
                      PairingCase{"ShiftedButOverlapping",
                                  {{1500, 3500}, {3900, 4100}, {8900, 9500}},
                                  kReference,
                                  {{0, 1}, {1, 2}, {2, 3}},
                                  {1, 1, 1}},
                      // Touching is not overlapping: an end is the first moment not shown.
                      PairingCase{"TouchingIsNoPair",
                                  {{3000, 4000}, {9000, 9500}, {0, 1000}},
                                  kReference,
                                  {{0, 0}, {0, 0}, {0, 0}},
                                  {0, 0, 0}},
                      // One reference line said in two editor lines: both pair with it.
                      PairingCase{"EditorSplitsALine",
                                  {{1000, 2000}, {2000, 3000}, {7000, 9000}},
                                  kReference,
                                  {{0, 1}, {0, 1}, {2, 3}},
                                  {1, 0, 1}},
                      // One long editor line covers two reference lines.
                      PairingCase{"EditorMergesLines",
                                  {{1000, 6000}, {7000, 9000}},
                                  kReference,
                                  {{0, 2}, {2, 3}},
                                  {1, 1, 1}},
                      PairingCase{"UnpairedOnBothSides",
                                  {{3100, 3900}, {4000, 6000}, {9500, 9900}},
                                  kReference,
                                  {{0, 0}, {1, 2}, {0, 0}},
                                  {0, 1, 0}},
                      // The editor's lines in any order; an empty span pairs with nothing.
                      PairingCase{"EditorOutOfOrderAndEmpty",
                                  {{7500, 8000}, {1000, 1000}, {2000, 2500}},
                                  kReference,
                                  {{2, 3}, {0, 0}, {0, 1}},
                                  {1, 0, 1}},
                      PairingCase{"NoReference", {{1000, 2000}}, {}, {{0, 0}}, {}},
                      PairingCase{
                          "EverythingCovered", {{0, 100000}}, kReference, {{0, 3}}, {1, 1, 1}}));

}  // namespace
}  // namespace klatkarz::reference
