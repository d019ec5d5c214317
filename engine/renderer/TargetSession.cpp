/*
 * Records the clears and draws made into a target, then compares two such recordings to bound the
 * pixels in which their results can differ. addClear() and addDraw() copy what an operation
 * depends on; vertices and sampler stamps go into shared arrays, and each operation holds its
 * slice by index. sameOp() is the test beneath all the comparisons: commonHead() finds the equal
 * start, and changedPair() narrows a differing pair to a box. Wherever a smaller box cannot be
 * established, the full touched boxes are used, so the answer may be too large.
 */
#include "engine/renderer/TargetSession.h"

#include <algorithm>
#include <cstring>

#include "engine/renderer/DrawBatch.h"
#include "engine/renderer/DrawnRegion.h"
#include "engine/renderer/GLProgramState.h"

namespace cocos2d {

namespace {

// Room kept for a session's operations and vertices (a busy layer's frame),
// so that sessions recorded frame after frame reuse what they have.
constexpr size_t kSessionReservedOps = 256;
constexpr size_t kSessionReservedVertices = 6 * 1024;

PixelBox wholeTarget(const RenderTarget& target) { return {0, 0, target.pixelsWide, target.pixelsHigh}; }

// The same texture, whatever its contents.
bool sameTextureObject(const TextureStamp& a, const TextureStamp& b) {
    return a.texture == b.texture && a.serial == b.serial;
}

// How the draw samples its texture past the texture's edges; false for a
// wrap whose texels the regions do not follow (a mirrored repeat).
bool sampleWrapOf(const Texture2D::TexParams& params, SampleWrap* wrap) {
    // Clamping and repeating are followed on each axis by itself; any other mode on either axis
    // makes the caller fall back to the whole touched box.
    const auto known = [](GLuint mode) { return mode == GL_CLAMP_TO_EDGE || mode == GL_REPEAT; };
    if (!known(params.wrapS) || !known(params.wrapT)) return false;
    wrap->repeatS = params.wrapS == GL_REPEAT;
    wrap->repeatT = params.wrapT == GL_REPEAT;
    return true;
}

bool sameTarget(const RenderTarget& a, const RenderTarget& b) {
    // The projection is compared by its bits, so 0.0 and -0.0 count as different. That can only
    // enlarge a changed box. The id and renderTexture are left out.
    return a.texture == b.texture && a.pixelsWide == b.pixelsWide && a.pixelsHigh == b.pixelsHigh &&
           a.viewport == b.viewport && std::memcmp(a.projection.m, b.projection.m, sizeof a.projection.m) == 0;
}

}  // namespace

TextureStamp TextureStamp::of(const Texture2D* texture) {
    // An untextured draw gets the empty stamp, so two untextured draws agree on their texture.
    if (texture == nullptr) return {};
    return {texture, texture->getSerial(), texture->getGeneration()};
}

TargetSession::TargetSession() {
    _ops.reserve(kSessionReservedOps);
    _vertices.reserve(kSessionReservedVertices);
}

void TargetSession::clear() {
    // The three arrays are emptied together because operations index into the other two; clearing
    // a vector keeps its capacity for the next recording.
    _ops.clear();
    _vertices.clear();
    _samplers.clear();
}

bool TargetSession::startsWhole() const {
    // A first clear without a scissor overwrites every pixel, so the result does not depend on
    // what the target held before. An empty session gives false.
    return !_ops.empty() && _ops.front().kind == SessionOp::Kind::Clear && !_ops.front().scissorOn;
}

void TargetSession::addClear(const RenderTarget& target, bool scissorOn, const PixelBox& scissor,
                             const Color4F& color) {
    SessionOp& op = _ops.emplace_back();
    op.kind = SessionOp::Kind::Clear;
    op.target = target;
    op.target.renderTexture = nullptr;  // may be gone before the session is compared
    op.scissorOn = scissorOn;
    op.scissor = scissor;
    // The scissor may reach past the target's edges; touched is kept to pixels that exist.
    op.touched = scissorOn ? scissor.intersection(wholeTarget(target)) : wholeTarget(target);
    op.color = color;
}

void TargetSession::addDraw(const RenderTarget& target, bool scissorOn, const PixelBox& scissor,
                            const DrawCommand& batch) {
    SessionOp& op = _ops.emplace_back();
    op.kind = SessionOp::Kind::Draw;
    op.target = target;
    op.target.renderTexture = nullptr;
    op.scissorOn = scissorOn;
    op.scissor = scissor;
    // An index rather than a pointer, since the array may move as it grows. With 12 vertices
    // stored and 6 appended, firstVertex is 12 and vertexCount 6.
    op.firstVertex = static_cast<int>(_vertices.size());
    // The batch's vertices are copied because they are not kept past the call. Its count is then
    // taken from the array's growth, as a quad's four vertices become triangles.
    appendAsTriangles(_vertices, batch);
    op.vertexCount = static_cast<int>(_vertices.size()) - op.firstVertex;
    // Needs firstVertex and vertexCount set, as vertices(op) finds the copied slice through them.
    op.touched = touchedPixels(vertices(op), op.vertexCount, target);
    if (scissorOn) op.touched = op.touched.intersection(scissor);
    op.texture = TextureStamp::of(batch.texture);
    if (batch.texture != nullptr) op.params = batch.texture->getTexParameters();
    op.blend = batch.blend;
    op.programState = batch.programState;
    op.firstSampler = static_cast<int>(_samplers.size());
    if (batch.programState != nullptr) {
        // The pointer alone would not show that the state's values have changed since, so its
        // version is kept with it.
        op.programVersion = batch.programState->getVersion();
        for (const GLProgramState::Uniform& u : batch.programState->getUniforms()) {
            // Textures a program reads are stamped one by one, so that a repaint of one shows up
            // even when the state's version is the same.
            if (u.isTexture) _samplers.push_back(TextureStamp::of(u.texture));
        }
    }
    op.samplerCount = static_cast<int>(_samplers.size()) - op.firstSampler;
}

// Compares everything that decides what an operation paints, cheap fields first and vertices last.
// loose forgives one kind of difference: Texture ignores the contents of the drawn texture,
// Samplers those of the program's textures. When both kinds changed, neither setting matches.
bool TargetSession::sameOp(size_t mine, const TargetSession& other, size_t theirs, Contents loose) const {
    const SessionOp& a = _ops[mine];
    const SessionOp& b = other._ops[theirs];
    if (a.kind != b.kind || a.scissorOn != b.scissorOn || (a.scissorOn && !(a.scissor == b.scissor)) ||
        !sameTarget(a.target, b.target)) {
        return false;
    }
    if (a.kind == SessionOp::Kind::Clear) return a.color == b.color;
    const bool sameTexture = loose == Contents::Texture ? sameTextureObject(a.texture, b.texture) : a.texture == b.texture;
    if (a.vertexCount != b.vertexCount || !sameTexture || !(a.params == b.params) ||
        a.blend != b.blend || a.programState != b.programState || a.programVersion != b.programVersion ||
        a.samplerCount != b.samplerCount) {
        return false;
    }
    const auto sameSampler = [loose](const TextureStamp& x, const TextureStamp& y) {
        return loose == Contents::Samplers ? sameTextureObject(x, y) : x == y;
    };
    // The counts were found equal above, so the second range is as long as the first.
    if (!std::equal(_samplers.begin() + a.firstSampler, _samplers.begin() + a.firstSampler + a.samplerCount,
                    other._samplers.begin() + b.firstSampler, sameSampler)) {
        return false;
    }
    // A comparison of bytes: values that are equal but stored differently count as a change, which
    // costs only a larger box.
    return std::memcmp(vertices(a), other.vertices(b), sizeof(RenderVertex) * static_cast<size_t>(a.vertexCount)) ==
           0;
}

bool TargetSession::sameAs(const TargetSession& other) const {
    if (_ops.size() != other._ops.size()) return false;
    for (size_t i = 0; i < _ops.size(); ++i) {
        if (!sameOp(i, other, i)) return false;
    }
    return true;
}

size_t TargetSession::commonHead(const TargetSession& other) const {
    size_t head = 0;
    while (head < _ops.size() && head < other._ops.size() && sameOp(head, other, head)) ++head;
    // The index of the first differing operation, or the shorter session's length when one is the
    // beginning of the other.
    return head;
}

// Expects a pair that matched under Contents::Samplers: both have the same number of samplers, in
// the same order and with the same texture objects, so the k-th ones belong together.
bool TargetSession::samplerChangedTexels(const SessionOp& a, const TargetSession& other, const SessionOp& b,
                                         PixelBox* texels) const {
    *texels = {};
    for (int k = 0; k < a.samplerCount; ++k) {
        const TextureStamp& now = _samplers[static_cast<size_t>(a.firstSampler + k)];
        const TextureStamp& then = other._samplers[static_cast<size_t>(b.firstSampler + k)];
        if (now == then) continue;
        PixelBox changed;
        // The program state translates a sampler's change between two generations into texels of
        // the drawn texture. When it cannot, the caller has to take the whole box.
        if (!a.programState->changedTexels(a.texture.texture, now.texture, then.generation, now.generation, &changed)) {
            return false;
        }
        *texels = texels->joined(changed);
    }
    return true;
}

PixelBox TargetSession::changedPair(size_t mine, const TargetSession& other, size_t theirs,
                                    const RepaintLog* log) const {
    // The same operation over the same pixels paints them the same; where
    // an earlier pair left them different, that pair's box holds them.
    if (sameOp(mine, other, theirs)) return {};
    const SessionOp& a = _ops[mine];
    const SessionOp& b = other._ops[theirs];
    // The fallback: the pixels either version touched, since the old one may have painted where
    // the new one does not.
    const PixelBox both = a.touched.joined(b.touched);
    const Texture2D* texture = a.texture.texture;
    SampleWrap wrap;
    if (a.kind != SessionOp::Kind::Draw || texture == nullptr || !sampleWrapOf(a.params, &wrap)) return both;
    // The texels whose look changed: a repaint of the target sampled plainly
    // or by a program that reads it near the mapping (another may read the
    // texture elsewhere than the mapping says), or the colours a program
    // looks up for them.
    PixelBox changed;
    const bool readsNearMapping = a.programState == nullptr || a.programState->samplesNearMapping();
    // Exact equality was ruled out above, so a match here means that only the drawn texture's
    // contents differ.
    if (readsNearMapping && sameOp(mine, other, theirs, Contents::Texture)) {
        // Asked from the shown stamp to the new one; without a log, or without an answer from it,
        // the extent of the repaint is unknown.
        if (log == nullptr || !log->changedWithin(b.texture, a.texture, &changed)) return both;
    } else if (a.programState != nullptr && sameOp(mine, other, theirs, Contents::Samplers)) {
        if (!samplerChangedTexels(a, other, b, &changed)) return both;
    } else {
        return both;
    }
    // Carries the changed texels over to the target pixels whose sampling reaches them, with the
    // draw's own vertices and wrap.
    PixelBox shows = samplingPixels(vertices(a), a.vertexCount, changed, texture->getPixelsWide(),
                                    texture->getPixelsHigh(), a.target, wrap);
    if (a.scissorOn) shows = shows.intersection(a.scissor);
    return shows.intersection(a.touched);
}

bool TargetSession::changedBefore(const TargetSession& shown, size_t count, const RepaintLog* log,
                                  PixelBox* changed) const {
    *changed = {};
    // Both sessions need count operations to be compared pair by pair; otherwise the box stays
    // empty and the result is false.
    if (count > _ops.size() || count > shown._ops.size()) return false;
    // The equal start adds nothing and is skipped. With a common head of 5 and a count of 3 the
    // loop does not run, and the box stays empty.
    for (size_t i = std::min(commonHead(shown), count); i < count; ++i) {
        *changed = changed->joined(changedPair(i, shown, i, log));
    }
    return true;
}

PixelBox TargetSession::changedFrom(const TargetSession& shown, const RepaintLog* log) const {
    // Pixels outside the box are touched only by operations of the common
    // runs, in the same order in both: they end the same.
    const size_t mine = _ops.size();
    const size_t theirs = shown._ops.size();
    const size_t head = commonHead(shown);
    // The tail may not reach into the head, or an operation would be matched twice: for A A
    // against A the head is 1 and the tail stays 0, leaving the second A as changed.
    size_t tail = 0;
    while (tail < mine - head && tail < theirs - head && sameOp(mine - 1 - tail, shown, theirs - 1 - tail)) ++tail;
    PixelBox changed;
    if (mine == theirs) {
        // Operation for operation: each pair differs only where it paints differently.
        for (size_t i = head; i < mine - tail; ++i) changed = changed.joined(changedPair(i, shown, i, log));
        return changed;
    }
    // With different counts there is no pairing, so both middles count in full. For A B C against
    // A C the head and the tail are 1 each, and only B's box remains; the shown session's loop
    // covers operations that are gone.
    for (size_t i = head; i < mine - tail; ++i) changed = changed.joined(_ops[i].touched);
    for (size_t i = head; i < theirs - tail; ++i) changed = changed.joined(shown._ops[i].touched);
    return changed;
}

bool TargetSession::samples(const Texture2D* texture) const {
    // Untextured draws hold a null texture, which a null argument would otherwise match.
    if (texture == nullptr) return false;
    for (const SessionOp& op : _ops) {
        if (op.texture.texture == texture) return true;
    }
    // Textures read only through a program's uniforms are found here, not in the operations.
    return std::any_of(_samplers.begin(), _samplers.end(), [texture](const TextureStamp& s) { return s.texture == texture; });
}

bool TargetSession::uses(const GLProgramState* state) const {
    // Compares the pointer alone, so a state counts as used whatever version was recorded.
    return std::any_of(_ops.begin(), _ops.end(), [state](const SessionOp& op) { return op.programState == state; });
}

}  // namespace cocos2d
