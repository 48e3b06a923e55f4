// Build-time tool: writes the text glyphs (code page 437, VGA design, 8x14) as a C++ table.
//
// Input: two PSF1 console fonts of 256 glyphs of 8x16. The first holds the VGA design in
// code page 437 order except for three letters of another code page; the second supplies
// those three from its own positions. Rows 1 to 14 of each 8x16 glyph form the 8x14 cell.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kGlyphs = 256;
constexpr int kSourceRows = 16;
constexpr int kCellRows = 14;

using Font = std::vector<std::array<std::uint8_t, kSourceRows>>;

bool read_psf1(const char* path, Font& font) {
  gzFile file = gzopen(path, "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "font_gen: cannot open %s\n", path);
    return false;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[4096];
  int got = 0;
  while ((got = gzread(file, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  gzclose(file);
  if (bytes.size() < 4 + static_cast<std::size_t>(kGlyphs) * kSourceRows || bytes[0] != 0x36 ||
      bytes[1] != 0x04 || bytes[3] != kSourceRows) {
    std::fprintf(stderr, "font_gen: %s is not a PSF1 font of 8x16 glyphs\n", path);
    return false;
  }
  font.assign(kGlyphs, {});
  for (int g = 0; g < kGlyphs; ++g)
    for (int r = 0; r < kSourceRows; ++r) font[g][r] = bytes[4 + g * kSourceRows + r];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: font_gen MAIN.psf.gz PATCH.psf.gz OUT.cpp\n");
    return 2;
  }
  Font main_font, patch_font;
  if (!read_psf1(argv[1], main_font) || !read_psf1(argv[2], patch_font)) return 1;

  // Cent sign, yen sign and right guillemet: the code page 437 glyphs at these places.
  struct Patch { int target, source; };
  for (Patch p : {Patch{0x9B, 0xBD}, Patch{0x9D, 0xBE}, Patch{0xAF, 0xAF}}) main_font[p.target] = patch_font[p.source];

  std::FILE* out = std::fopen(argv[3], "w");
  if (out == nullptr) {
    std::fprintf(stderr, "font_gen: cannot write %s\n", argv[3]);
    return 1;
  }
  std::fprintf(out, "// Generated at build time by font_gen; do not edit.\n");
  std::fprintf(out, "#include \"platform/font.h\"\n\nnamespace platform {\n\n");
  std::fprintf(out, "const std::uint8_t kGlyphRows[256][kGlyphHeight] = {\n");
  for (int g = 0; g < kGlyphs; ++g) {
    std::fprintf(out, "    {");
    for (int r = 0; r < kCellRows; ++r) std::fprintf(out, "0x%02X%s", main_font[g][r + 1], r + 1 < kCellRows ? ", " : "");
    std::fprintf(out, "},\n");
  }
  std::fprintf(out, "};\n\n}  // namespace platform\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
