/*
 * Turns dots, lines, segments and polygons into one growing list of coloured triangles. The shape
 * methods reduce to addTriangle, directly or through addQuad and addFan, and append until clear()
 * is called. At draw time the list is transformed into a second buffer and sent as a single
 * command, so shapes appear in the order they were added.
 */
#include "engine/2d/DrawNode.h"

#include <cmath>
#include <new>

#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

DrawNode* DrawNode::create(float defaultLineWidth) {
    auto* node = new (std::nothrow) DrawNode();
    if (node != nullptr && node->init()) {
        node->_lineWidth = defaultLineWidth;
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DrawNode::init() { return Node::init(); }

// The fixed texture coordinate hits the middle of the white texture that draw() binds, so the
// vertex colour alone decides the result.
void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    for (const Vec2* p : {&a, &b, &c}) {
        RenderVertex v;
        v.x = p->x;
        v.y = p->y;
        v.color = color;
        v.u = 0.5f;
        v.v = 0.5f;
        _triangles.push_back(v);
    }
}

// Splits along the diagonal a-c, so the corners must be given in order around the outline.
void DrawNode::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4B& color) {
    addTriangle(a, b, c, color);
    addTriangle(a, c, d, color);
}

// Approximates a sector, angles in radians, with one triangle per segment. Each triangle starts at
// the previous rim point, so neighbours share an edge and leave no gap.
void DrawNode::addFan(const Vec2& centre, float radius, float startAngle, float sweep, int segments,
                      const Color4B& color) {
    Vec2 prev = centre + Vec2(std::cos(startAngle), std::sin(startAngle)) * radius;
    for (int i = 1; i <= segments; ++i) {
        const float a = startAngle + sweep * static_cast<float>(i) / static_cast<float>(segments);
        const Vec2 next = centre + Vec2(std::cos(a), std::sin(a)) * radius;
        addTriangle(centre, prev, next, color);
        prev = next;
    }
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    addFan(centre, radius, 0.0f, 2.0f * kPi, kDiscSegments, Color4B(color));
}

// Fans out from verts[0], which fills convex outlines correctly; a concave one may spill outside
// its edges. Five vertices give three triangles.
void DrawNode::drawSolidPoly(const Vec2* verts, int count, const Color4F& color) {
    if (verts == nullptr || count < 3) return;
    const Color4B c(color);
    for (int i = 1; i + 1 < count; ++i) addTriangle(verts[0], verts[i], verts[i + 1], c);
}

void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    drawSolidPoly(verts, count, fill);
    if (verts == nullptr || count < 2 || borderWidth <= 0.0f) return;
    const float saved = _lineWidth;
    // drawLine centres its quad on the edge, so the doubled width puts borderWidth on either side
    // of it. The border is added after the fill and therefore covers the fill's rim.
    _lineWidth = borderWidth * 2.0f;
    // The modulo closes the outline by joining the last vertex to the first.
    for (int i = 0; i < count; ++i) drawLine(verts[i], verts[(i + 1) % count], border);
    _lineWidth = saved;
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    addQuad(origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y), Color4B(color));
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
    addTriangle(p1, p2, p3, Color4B(color));
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    const Vec2 d = to - from;
    const float len = d.length();
    if (len == 0.0f) return;
    // Normal scaled to half the line width. From (0,0) to (10,0) with width 2, n is (0,1) and the
    // quad spans y from -1 to 1. The early return above keeps len from being a zero divisor.
    const Vec2 n = Vec2(-d.y, d.x) * (_lineWidth * 0.5f / len);
    addQuad(from - n, to - n, to + n, from + n, Color4B(color));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    const Color4B c(color);
    const Vec2 d = to - from;
    const float len = d.length();
    if (len > 0.0f) {
        const Vec2 n = Vec2(-d.y, d.x) * (radius / len);
        addQuad(from - n, to - n, to + n, from + n, c);
    }
    // With equal end points atan2(0, 0) gives 0, and the two half discs below still make a full
    // dot. Otherwise each cap faces away from the other end.
    const float angle = std::atan2(d.y, d.x);
    addFan(to, radius, angle - kPi / 2, kPi, kDiscSegments / 2, c);
    addFan(from, radius, angle + kPi / 2, kPi, kDiscSegments / 2, c);
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& t) {
    if (_triangles.empty()) return;
    // Reuses the buffer's capacity, so nothing is allocated once it is large enough. The source
    // triangles stay in node space and can be transformed afresh at the next visit.
    _scratch.resize(_triangles.size());
    for (size_t i = 0; i < _triangles.size(); ++i) {
        _scratch[i] = _triangles[i];
        const Vec2 p = t.applyX(_triangles[i].x, _triangles[i].y);
        _scratch[i].x = p.x;
        _scratch[i].y = p.y;
        // Node opacity fades the shapes (their own alpha is used as given).
        if (_displayedOpacity != 255) {
            // Integer arithmetic that rounds down: alpha 200 at opacity 128 becomes 100. Colour
            // channels stay untouched because the default blend multiplies by alpha itself.
            _scratch[i].color.a = static_cast<GLubyte>(_triangles[i].color.a * _displayedOpacity / 255);
        }
    }
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Triangles;
    cmd.vertices = _scratch.data();
    cmd.vertexCount = static_cast<int>(_scratch.size());
    cmd.texture = Texture2D::getWhiteTexture();
    cmd.blend = _blend;
    renderer->draw(cmd);
}

}  // namespace cocos2d
