// The page's word segmenter: the browser's Intl.Segmenter, for the lines
// the text layer's tables cannot read alone (scripts written without
// spaces). The only text logic in JavaScript.
#include <emscripten/emscripten.h>

#include "words.h"

namespace {

// Writes the end of each word segment of the UTF-8 line, in bytes, into
// ends (room for one a byte); gives how many.
EM_JS(int, SegmentWords, (const char* line, int length, int* ends), {
  const text = new TextDecoder().decode(HEAPU8.subarray(line, line + length));
  self.uyumWordSegmenter = self.uyumWordSegmenter || new Intl.Segmenter('tr', { granularity: 'word' });
  let n = 0, end = 0;
  // No destructuring: Debian's emscripten minifies it wrongly.
  for (const s of self.uyumWordSegmenter.segment(text)) {
    for (const c of s.segment) {
      const p = c.codePointAt(0);
      end += p < 0x80 ? 1 : p < 0x800 ? 2 : p < 0x10000 ? 3 : 4;
    }
    HEAP32[(ends >> 2) + n++] = end;
  }
  return n;
});

class BrowserWordSegmenter final : public uyum::text::WordSegmenter {
public:
    void Ends(std::string_view line, std::vector<std::size_t>& ends) override {
        room_.resize(line.size() + 1);
        const int n = SegmentWords(line.data(), static_cast<int>(line.size()), room_.data());
        ends.assign(room_.begin(), room_.begin() + n);
    }

private:
    std::vector<int> room_;
};

}  // namespace

std::unique_ptr<uyum::text::WordSegmenter> uyum::text::MakeWordSegmenter() {
    return std::make_unique<BrowserWordSegmenter>();
}
