/*
 * Turns a family name or a single character into a FontFace by asking fontconfig for a font file
 * and loading it through FontFace::fileCached. A family query takes fontconfig's single best
 * match. A character query tries the fallback faces already found, then walks a sorted list of
 * installed fonts until one has the glyph. Both remember their answers, null included, in
 * function-local caches that purgeCache empties. Fontconfig itself starts on first need and is
 * shut down at exit.
 */
#include "engine/label/SystemFont.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/base/LogOnce.h"
#include "engine/label/FontFace.h"

namespace cocos2d {

namespace {

constexpr const char* kDefaultFamily = "sans-serif";

FcFontSet* sorted = nullptr;  // see sortedFonts

// fontconfig keeps tables of its own until it is shut down.
void shutDownFontconfig() {
    // The set goes before FcFini, since its patterns belong to the configuration that FcFini tears
    // down.
    if (sorted != nullptr) FcFontSetDestroy(sorted);
    sorted = nullptr;
    FcFini();
}

bool fontconfigReady() {
    // Runs once, so a failed start is remembered and not tried again; the exit handler is
    // registered only after a successful start.
    static const bool ready = [] {
        if (FcInit() != FcTrue) {
            std::fprintf(stderr, "SystemFont: fontconfig could not start\n");
            return false;
        }
        std::atexit(shutDownFontconfig);
        return true;
    }();
    return ready;
}

std::map<std::string, std::shared_ptr<FontFace>>& familyCache() {
    static std::map<std::string, std::shared_ptr<FontFace>> cache;
    return cache;
}

std::unordered_map<char32_t, std::shared_ptr<FontFace>>& characterCache() {
    static std::unordered_map<char32_t, std::shared_ptr<FontFace>> cache;
    return cache;
}

// Fallback faces found so far, asked first: one CJK font covers most of a text.
std::vector<std::shared_ptr<FontFace>>& fallbackFaces() {
    static std::vector<std::shared_ptr<FontFace>> faces;
    return faces;
}

// The file string belongs to the pattern, so callers destroy the pattern only after this returns.
// The index picks a face inside a collection file; a pattern without one means face 0.
std::shared_ptr<FontFace> faceOfPattern(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return nullptr;
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    return FontFace::fileCached(reinterpret_cast<const char*>(file), index);
}

// A pattern for family with the configuration's substitutions applied.
FcPattern* preparedPattern(const std::string& family) {
    // The caller owns the result and must destroy it.
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return nullptr;
    const std::string name = family.empty() ? kDefaultFamily : family;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// Every installed font, best match for the default family first; made once.
FcFontSet* sortedFonts() {
    static const bool made = [] {
        if (!fontconfigReady()) return false;
        if (FcPattern* pattern = preparedPattern("")) {
            FcResult result = FcResultNoMatch;
            // FcFalse turns trimming off, so fonts that add no new characters stay in the list.
            sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
            FcPatternDestroy(pattern);
        }
        return true;
    }();
    return made ? sorted : nullptr;
}

}  // namespace

std::shared_ptr<FontFace> SystemFont::faceForFamily(const std::string& family) {
    auto& cache = familyCache();
    auto found = cache.find(family);
    if (found != cache.end()) return found->second;
    std::shared_ptr<FontFace> face;
    if (fontconfigReady()) {
        if (FcPattern* pattern = preparedPattern(family)) {
            FcResult result = FcResultNoMatch;
            if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
                face = faceOfPattern(match);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
    }
    if (face == nullptr) {
        logOnce(std::string("info: SystemFont: no font installed for \"") + (family.empty() ? kDefaultFamily : family) +
                "\"; its texts are left out");
    }
    // A null face is stored too, so a family without a font costs one search until the next purge.
    cache.emplace(family, face);
    return face;
}

std::shared_ptr<FontFace> SystemFont::faceForCharacter(char32_t ch) {
    auto& cache = characterCache();
    auto found = cache.find(ch);
    if (found != cache.end()) return found->second;
    std::shared_ptr<FontFace> face;
    for (const auto& known : fallbackFaces()) {
        if (known->hasGlyph(ch)) {
            face = known;
            break;
        }
    }
    if (face == nullptr) {
        if (FcFontSet* fonts = sortedFonts()) {
            for (int i = 0; i < fonts->nfont && face == nullptr; ++i) {
                FcCharSet* covered = nullptr;
                // The pattern's character set is checked first, so files that don't claim the
                // character are never opened; hasGlyph then confirms it on the loaded face.
                if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &covered) != FcResultMatch ||
                    FcCharSetHasChar(covered, static_cast<FcChar32>(ch)) != FcTrue) {
                    continue;
                }
                std::shared_ptr<FontFace> candidate = faceOfPattern(fonts->fonts[i]);
                if (candidate != nullptr && candidate->hasGlyph(ch)) face = candidate;
            }
        }
        // Reached only when no known face had the glyph, so the list holds neither nulls nor
        // duplicates. After one ideograph adds a font, the next one it covers stops at the loop
        // above.
        if (face != nullptr) fallbackFaces().push_back(face);
    }
    cache.emplace(ch, face);
    return face;
}

// The sorted font list stays, and faces still held elsewhere live on.
void SystemFont::purgeCache() {
    familyCache().clear();
    characterCache().clear();
    fallbackFaces().clear();
}

}  // namespace cocos2d
