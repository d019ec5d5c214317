/*
 * Keeps one palette texture alive across frames and uploads into it only when the colours differ
 * from the last ones shown. Each upload stamps the colours that changed with a change count and
 * with the texture's generation. Users read these stamps through lastChangeOf and changedSince to
 * learn whether the colours they use were touched.
 */
#include "field/render/PaletteTexture.h"

#include <sys/types.h>

#include <algorithm>

#include "engine/renderer/Texture2D.h"
#include "field/render/PalettedProgram.h"

namespace {

constexpr size_t kUsedWords = 4;  // 256 colours, 64 to a word
constexpr size_t kBitsPerWord = 64;

}  // namespace

PaletteTexture::~PaletteTexture() {
    if (texture_ != nullptr) texture_->release();
}

cocos2d::Texture2D* PaletteTexture::show(const cocos2d::Color4B* colours, int count) {
    if (colours == nullptr || count <= 0) return nullptr;
    const auto size = static_cast<size_t>(count);
    if (texture_ != nullptr && shown_.size() == size) {
        if (std::equal(shown_.begin(), shown_.end(), colours)) return texture_;
        const auto bytes = static_cast<ssize_t>(size * sizeof(cocos2d::Color4B));
        if (texture_->initWithData(colours, bytes, cocos2d::Texture2D::PixelFormat::RGBA8888, count, 1,
                                   cocos2d::Size(static_cast<float>(count), 1.0f))) {
            ++changes_;
            // The loop compares with the old colours, so shown_ may be overwritten only after it.
            for (size_t i = 0; i < size; ++i) {
                if (shown_[i] == colours[i]) continue;
                changedAt_[i] = changes_;
                changedGeneration_[i] = texture_->getGeneration();
            }
            shown_.assign(colours, colours + count);
            return texture_;
        }
    }
    // Reached on first use, on a new count and when the upload in place failed. A new texture
    // stamps every colour as changed.
    if (texture_ != nullptr) texture_->release();
    shown_.clear();
    texture_ = makePaletteTexture(colours, count);
    if (texture_ == nullptr) return nullptr;
    texture_->retain();
    shown_.assign(colours, colours + count);
    ++changes_;
    changedAt_.assign(size, changes_);
    changedGeneration_.assign(size, texture_->getGeneration());
    return texture_;
}

bool PaletteTexture::changedSince(const cocos2d::Texture2D* texture, unsigned int from,
                                  uint64_t (&colours)[4]) const {
    for (uint64_t& word : colours) word = 0;
    if (texture == nullptr || texture != texture_) return false;
    const size_t count = std::min(changedGeneration_.size(), kUsedWords * kBitsPerWord);
    for (size_t i = 0; i < count; ++i) {
        // Colour 70 is bit 6 of word 1; colours past 255 have no bit and are left out.
        if (changedGeneration_[i] > from) colours[i / kBitsPerWord] |= uint64_t{1} << (i % kBitsPerWord);
    }
    return true;
}

unsigned PaletteTexture::lastChangeOf(const uint64_t (&used)[4]) const {
    unsigned last = 0;
    const size_t colours = std::min(changedAt_.size(), kUsedWords * kBitsPerWord);
    for (size_t i = 0; i < colours; ++i) {
        if ((used[i / kBitsPerWord] >> (i % kBitsPerWord) & 1U) != 0) last = std::max(last, changedAt_[i]);
    }
    return last;
}
