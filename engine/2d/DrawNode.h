#pragma once

// Filled shapes kept as triangles in node space. Colours are used as given
// (not premultiplied); the default blend is {SRC_ALPHA, ONE_MINUS_SRC_ALPHA}.
// The geometry is captured when the node is visited.

#include <vector>

#include "engine/2d/Node.h"
#include "engine/renderer/RenderTypes.h"

namespace cocos2d {

class DrawNode : public Node {
public:
    static constexpr int kDiscSegments = 64;

    static DrawNode* create(float defaultLineWidth = 2.0f);
    bool init() override;

    void setLineWidth(float width) { _lineWidth = width; }
    float getLineWidth() const { return _lineWidth; }
    void clear() { _triangles.clear(); }
    // Room for shapes of this many vertices (three a triangle), made before
    // the frames that draw them so that those frames allocate nothing.
    void reserveVertices(size_t count) {
        _triangles.reserve(count);
        _scratch.reserve(count);
    }

    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    void drawSolidPoly(const Vec2* verts, int count, const Color4F& color);
    void drawPolygon(const Vec2* verts, int count, const Color4F& fill, float borderWidth, const Color4F& border);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    size_t getVertexCount() const { return _triangles.size(); }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    DrawNode() = default;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4B& color);
    void addFan(const Vec2& centre, float radius, float startAngle, float sweep, int segments, const Color4B& color);

    float _lineWidth = 2.0f;
    BlendFunc _blend = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    std::vector<RenderVertex> _triangles;  // node space
    std::vector<RenderVertex> _scratch;    // transformed, reused every visit
};

}  // namespace cocos2d
