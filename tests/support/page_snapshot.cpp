/*
 * Copies the whole page into a flat row-major byte vector and compares it with an expected copy,
 * counting the differing pixels and reporting the first.
 */
#include "tests/support/page_snapshot.h"

namespace testing_support {

PageSnapshot snapshot(const platform::Page& page) {
  // Sized before copy_to, so there is one byte per pixel to write into.
  PageSnapshot pixels(static_cast<std::size_t>(platform::kPageWidth) * platform::kPageHeight);
  page.copy_to(pixels.data());
  return pixels;
}

::testing::AssertionResult page_equals(const platform::Page& page, const PageSnapshot& expected) {
  const PageSnapshot actual = snapshot(page);
  int differing = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    // An expected snapshot shorter than the page counts its missing tail as differing; entries
    // past the page's size are ignored.
    if (i < expected.size() && actual[i] == expected[i]) continue;
    if (differing++ == 0) first = i;
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  const auto x = static_cast<int>(first % platform::kPageWidth);
  const auto y = static_cast<int>(first / platform::kPageWidth);
  // -1 in the message marks a pixel the expected snapshot does not reach.
  const int want = first < expected.size() ? expected[first] : -1;
  return ::testing::AssertionFailure() << differing << " pixels differ; first at (" << x << ", " << y << "): "
                                       << int{actual[first]} << ", expected " << want;
}

}  // namespace testing_support
