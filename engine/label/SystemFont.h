#pragma once

// Installed fonts found with fontconfig: the face for a family name ("" is
// the platform's default sans font) and, per character, a face that covers a
// character the label's own font lacks. Lookups are cached. Main thread only.

#include <memory>
#include <string>

namespace cocos2d {

class FontFace;

class SystemFont {
public:
    // The face fontconfig picks for family ("" = the default sans font); null
    // when fontconfig finds no usable font.
    static std::shared_ptr<FontFace> faceForFamily(const std::string& family);
    // An installed face that has a glyph for ch; null when none does.
    static std::shared_ptr<FontFace> faceForCharacter(char32_t ch);
    // Forgets the lookups; the next ones ask fontconfig again
    // (Label::purgeFontCaches).
    static void purgeCache();
};

}  // namespace cocos2d
