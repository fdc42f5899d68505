/*
 * Cleans, classifies, splits and wraps polygon outlines, with nearly every decision resting on the
 * sign of one cross product. The convexity and simplicity tests and the ear clipping expect an
 * outline that has been through the clean-up, while the hull takes loose points in any order.
 */
#include "engine/scene2d/internal/PolygonTools.h"

#include <algorithm>

namespace engine::detail {
namespace {

// Positive when o, a, b turn anticlockwise, negative when they turn clockwise, 0 when they are in
// line. The floats are widened before subtracting, so small turns are not lost to float rounding.
double Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Only a bounding box test: p must already be known to lie on the line through a and b.
bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // A proper crossing has each segment's ends on opposite sides of the other. For (0,0)-(2,2)
    // and (0,2)-(2,0), d1 is -4 and d2 is 4. Touching ends give a zero and are left to the next
    // test.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && OnSegment(a, c, d)) || (d2 == 0 && OnSegment(b, c, d)) ||
           (d3 == 0 && OnSegment(c, a, b)) || (d4 == 0 && OnSegment(d, a, b));
}

// Inside or on the edges of the anticlockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

double SignedArea2(std::span<const Vector2> outline) {
    double sum = 0;
    for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
        Vector2 p = outline[i], q = outline[(i + 1) % n];
        sum += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return sum;
}

std::vector<Vector2> CleanOutline(std::span<const Vector2> outline) {
    std::vector<Vector2> pts;
    for (Vector2 p : outline)
        if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
    while (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    // Removing one collinear point can make its neighbour collinear, so repeat until stable.
    bool removed = true;
    while (removed && pts.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            std::size_t n = pts.size();
            Vector2 prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
            // Zero also for a spike that doubles back on itself, so its tip goes too.
            if (Cross(prev, pts[i], next) == 0) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                // Stays on this index, which now holds the next point. At i = 0 the unsigned value
                // wraps, and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    return pts;
}

bool IsConvex(std::span<const Vector2> outline) {
    std::size_t n = outline.size();
    if (n < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double c = Cross(outline[i], outline[(i + 1) % n], outline[(i + 2) % n]);
        int s = c > 0 ? 1 : c < 0 ? -1 : 0;
        if (s == 0) continue;
        // The first real turn sets the direction that the others must share.
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    // A star drawn in one stroke turns one way all along but winds twice.
    return IsSimple(outline);
}

bool IsSimple(std::span<const Vector2> outline) {
    std::size_t n = outline.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            // The first and last edges share a corner as well. With four corners only the pairs
            // 0-2 and 1-3 are left to test.
            bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
            if (neighbours) continue;
            if (SegmentsMeet(outline[i], outline[(i + 1) % n], outline[j], outline[(j + 1) % n]))
                return false;
        }
    }
    return true;
}

bool Triangulate(std::span<const Vector2> outline, std::vector<Triangle>& out) {
    std::vector<Vector2> v(outline.begin(), outline.end());
    // Ears are recognised by a positive cross product, so a clockwise outline is turned round
    // first.
    if (SignedArea2(v) < 0) std::reverse(v.begin(), v.end());
    while (v.size() > 3) {
        std::size_t n = v.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n; ++i) {
            Vector2 a = v[(i + n - 1) % n], b = v[i], c = v[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;  // reflex corner
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                // A corner at the same place as one of the ear's own would count as inside, since
                // edges do, and block the ear.
                if (v[k] == a || v[k] == b || v[k] == c) continue;
                if (InTriangle(v[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // The ears found so far stay in `out`. On success n corners give n - 2 triangles.
        if (!clipped) return false;
    }
    if (v.size() == 3) out.push_back({v[0], v[1], v[2]});
    return true;
}

// Sorts by x, then y, and builds the lower chain left to right and the upper one back again,
// dropping each corner that does not turn left. Points all on one line come back as just their two
// ends.
std::vector<Vector2> ConvexHull(std::span<const Vector2> points) {
    std::vector<Vector2> p(points.begin(), points.end());
    std::sort(p.begin(), p.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<Vector2> hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // `lower` keeps the way back from popping the rightmost point or anything in the finished
    // lower chain.
    for (std::size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The way back ends on the starting point, which is already hull[0], so the repeat is cut off.
    hull.resize(k - 1);
    return hull;
}

}  // namespace engine::detail
