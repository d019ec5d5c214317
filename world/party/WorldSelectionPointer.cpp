// The destination selector's triangular pointer: three vertices turned and
// scaled by the pointer size, rasterised edge by edge into the window line
// tables (left and right window edge per line) of the buffer not shown, and
// the signed multiply the vertices are computed with.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "world/WorldImpl.h"
#include "world/objects/WorldObject.h"
#include "world/party/WorldSelector.h"
#include "world/party/WorldSelectorAddresses.h"

using namespace worldselect;

namespace {

constexpr int kSpVertexCount = 3;
// Vertex coefficients (c, s) of the pointer, as signed bytes.
struct SpCoefficients {
    int8_t c;
    int8_t s;
};
constexpr SpCoefficients kSpVertexCoefficients[kSpVertexCount] = {{0, -40}, {-4, 0}, {4, 0}};
// Pointer centre on the screen.
constexpr uint32_t kSpCentreX = 124;
constexpr uint32_t kSpCentreY = 96;
// The reset copies line 72 over lines 73..151: 158 bytes up by one line.
constexpr uint32_t kSpResetSource = 0x90;
constexpr uint32_t kSpResetBytes = 158;
// The divider's answer for a divisor of 0.
constexpr uint32_t kSpDivideByZero = 0xFFFF;

}  // namespace

void worldselect::multiplySigned(WorldImpl& w) {
    const uint32_t m = w.rd8(kMulByte);
    const uint32_t n = w.rd16(kMulWord);
    const bool negative = ((w.rd8(kMulWord + 1) ^ m) & 0x80) != 0;
    const uint32_t absM = (m & 0x80) ? (0u - m) & 0xFF : m;
    const uint32_t absN = (n & 0x8000) ? (0u - n) & 0xFFFF : n;
    w.wr8(kMulByte, absM);
    w.wr16(kMulWord, absN);
    // Two 8 x 8 products on the multiplier: |m| x low byte, |m| x high byte.
    w.wr8(kMultiplicand, absM);
    w.wr8(kMultiplier, absN & 0xFF);
    const uint32_t low = absM * (absN & 0xFF);
    w.wr8(kMultiplier, absN >> 8);
    const uint32_t high = absM * (absN >> 8);
    w.wr16(kProduct, high);
    uint32_t product = (low + (high << 8)) & 0xFFFFFF;
    if (negative) {
        // Negated against value slot 44, which holds 0 in the world.
        const uint32_t zero = static_cast<uint32_t>(w.directPage()) & 0xFFFF;
        const uint32_t lowWord = (zero - (product & 0xFFFF)) & 0xFFFF;
        const uint32_t borrow = (product & 0xFFFF) > zero ? 1 : 0;
        const uint32_t highByte = ((zero & 0xFF) - (product >> 16) - borrow) & 0xFF;
        product = lowWord | (highByte << 16);
    }
    w.wr16(kMulProduct, product & 0xFFFF);
    w.wr8(kMulProductHigh, product >> 16);
}

void worldselect::drawSelectionPointer(WorldImpl& w) {
    const uint32_t o = w.currentObject();
    const uint32_t lineBase = WorldImpl::bankBase(kLineBank);
    const uint32_t toggle = w.rd8(kBufferToggle);
    uint32_t buffer;
    if ((toggle & 1) == 0) {
        w.wr8(kBufferToggle, toggle | 1);
        w.wr16(kShownUpper, kBufferB);
        w.wr16(kShownLower, kBufferBLower);
        buffer = kBufferB;
    } else {
        w.wr8(kBufferToggle, toggle & ~1u);
        w.wr16(kShownUpper, kBufferA);
        w.wr16(kShownLower, kBufferALower);
        buffer = kBufferA;
    }
    w.wr16(kLineTablePointer, buffer);
    w.wr8(kCentreX, kSpCentreX);
    w.wr8(kCentreY, kSpCentreY);
    const uint32_t size = w.rd16(worldobj::fieldAddress(o, kCurrentSize));
    w.wr16(kSizeA, size);
    w.wr16(kSizeB, size);

    // Reset: word 1 at T, word 0 at T + 1, then line 72 copied over 73..151.
    w.wr16(lineBase + buffer, kEmptyLineWord);
    w.wr16(lineBase + buffer + 1, 0);
    int32_t from = static_cast<int32_t>(buffer + kSpResetSource);
    int32_t to = static_cast<int32_t>(buffer + kSpResetSource + kBytesPerLine);
    int32_t count = static_cast<int32_t>(kSpResetBytes - 1);
    WorldImpl::blockCopy(kLineBank, kLineBank, from, to, count);

    // Vertices: x = centre + high byte of (c + s) r, y = centre + high byte
    // of (s - c) r, each with the carry of its 16-bit sum.
    const auto product = [&w, size](int8_t factor) {
        w.wr8(kMulByte, static_cast<uint8_t>(factor));
        w.wr16(kMulWord, size);
        worldselect::multiplySigned(w);
        return w.rd16(kMulProduct);
    };
    uint32_t vx[kSpVertexCount];
    uint32_t vy[kSpVertexCount];
    for (int j = 0; j < kSpVertexCount; ++j) {
        const uint32_t cr = product(kSpVertexCoefficients[j].c);
        const uint32_t sr = product(kSpVertexCoefficients[j].s);
        const uint32_t sumX = cr + sr;
        const uint32_t carryX = sumX >> 16;
        vx[j] = (((sumX >> 8) & 0xFF) + kSpCentreX + carryX) & 0xFF;
        const uint32_t diffY = (sr - cr) & 0xFFFF;
        const uint32_t noBorrow = sr >= cr ? 1 : 0;
        vy[j] = ((diffY >> 8) + kSpCentreY + noBorrow) & 0xFF;
        w.wr8(kVertices + 2 * j, vx[j]);
        w.wr8(kVertices + 2 * j + 1, vy[j]);
    }

    // Edges: each pair of vertices on different lines, top to bottom.
    int edges = 0;
    for (int j = 0; j < kSpVertexCount; ++j) {
        int ia = j;
        int ib = (j + 1) % kSpVertexCount;
        if (vy[ia] == vy[ib]) continue;
        if (vy[ib] < vy[ia]) std::swap(ia, ib);
        const uint32_t dy = (vy[ib] - 1 - vy[ia]) & 0xFF;
        uint32_t dx = (vx[ib] - vx[ia]) & 0xFF;
        const bool leftward = (dx & 0x80) != 0;
        if (leftward) dx = (0u - dx) & 0xFF;
        w.wr16(kDividend, dx << 8);
        w.wr8(kDivisor, dy);
        const uint32_t quotient = dy == 0 ? kSpDivideByZero : ((dx << 8) / dy) & 0xFFFF;
        w.wr16(kQuotient, quotient);
        const uint32_t slope = leftward ? (0u - quotient) & 0xFFFF : quotient;
        const uint32_t e = 2 * static_cast<uint32_t>(edges);
        w.wr8(kEdgeActive + e, 0);
        w.wr16(kEdgeX + e, vx[ia] << 8);
        w.wr16(kEdgeTopWord + e, vy[ia] << 8);
        w.wr16(kEdgeRemaining + e, dy);
        w.wr16(kEdgeBottomWord + e, ((vy[ib] - 1) & 0xFF) << 8);
        w.wr16(kEdgeSlope + e, slope);
        ++edges;
    }
    // A pointer with its vertices on one line has no edges (and there are
    // never exactly one): nothing to draw.
    if (edges < 2) return;
    uint32_t top = 0xFF;
    uint32_t bottom = 0;
    for (int k = 0; k < edges; ++k) {
        top = std::min<uint32_t>(top, w.rd8(kEdgeTopWord + 2 * k + 1));
        bottom = std::max<uint32_t>(bottom, w.rd8(kEdgeBottomWord + 2 * k + 1));
    }
    uint32_t lines = (bottom - top) & 0xFF;
    // The line loop counts down to 0 after each line: an empty span draws
    // nothing, and lines past the 224 of the buffer are cut, so the port
    // never writes beyond the table.
    if (lines == 0 || top >= static_cast<uint32_t>(kLineCount)) return;
    lines = std::min<uint32_t>(lines, static_cast<uint32_t>(kLineCount) - top);
    const uint32_t start = (buffer + kBytesPerLine * top) & 0xFFFF;
    w.wr16(kPortAddress, start);
    w.wr8(kPortAddress + 2, kLineBank);
    const auto port = [&w](uint32_t value) {
        w.wr8(kPortData, value);
        const uint32_t address = w.rd16(kPortAddress);
        w.wr8(WorldImpl::bankBase(w.rd8(kPortAddress + 2)) + address, value);
        w.wr16(kPortAddress, (address + 1) & 0xFFFF);
    };
    for (uint32_t line = top; lines > 0; ++line, --lines) {
        for (int k = 0; k < edges; ++k) {
            if (w.rd8(kEdgeTopWord + 2 * k + 1) == line) w.wr8(kEdgeActive + 2 * k, w.rd8(kEdgeActive + 2 * k) + 1);
        }
        uint32_t slot = kLineSlots;
        for (int k = 0; k < edges; ++k) {
            const uint32_t e = 2 * static_cast<uint32_t>(k);
            if (w.rd8(kEdgeActive + e) == 0) continue;
            const uint32_t edgeX = w.rd16(kEdgeX + e);
            w.wr16(slot, edgeX);
            slot += 2;
            w.wr16(kEdgeX + e, (edgeX + w.rd16(kEdgeSlope + e)) & 0xFFFF);
            const uint32_t left = (w.rd8(kEdgeRemaining + e) - 1) & 0xFF;
            w.wr8(kEdgeRemaining + e, left);
            if (left & 0x80) w.wr8(kEdgeActive + e, 0);
        }
        const uint32_t a = w.rd8(kLineSlots + 1);
        const uint32_t b = w.rd8(kLineSlots + 3);
        if (a >= b) {
            port(b);
            port(a);
        } else {
            port(a);
            port(b);
        }
    }
}
