"""A tiny RGBA raster canvas drawn with signed distance fields.

Every shape knows its signed distance (in pixels, negative inside) and a
bounding box. Coverage of a pixel is taken from the distance at its centre,
which gives clean anti-aliased edges without supersampling; a larger
`soft` value turns the same shape into a blurred shadow or glow.
Colours are (r, g, b, a) floats in 0..1; the canvas stores them
premultiplied so layering is a plain "over".
"""
import math

from png import write_png

INF = 1e9


# ----------------------------------------------------------------- shapes

class Shape:
    __slots__ = ("d", "bbox")

    def __init__(self, d, bbox):
        self.d = d          # d(x, y) -> signed distance in pixels
        self.bbox = bbox    # (x0, y0, x1, y1) in pixels, may be loose


def circle(cx, cy, r):
    def d(x, y):
        return math.hypot(x - cx, y - cy) - r
    return Shape(d, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    k = min(rx, ry)

    def d(x, y):
        return (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k
    return Shape(d, (cx - rx, cy - ry, cx + rx, cy + ry))


def rrect(cx, cy, hw, hh, r=0.0):
    r = min(r, hw, hh)
    ix, iy = hw - r, hh - r

    def d(x, y):
        qx = abs(x - cx) - ix
        qy = abs(y - cy) - iy
        ox = qx if qx > 0 else 0.0
        oy = qy if qy > 0 else 0.0
        inside = max(qx, qy)
        return math.hypot(ox, oy) + (inside if inside < 0 else 0.0) - r
    return Shape(d, (cx - hw, cy - hh, cx + hw, cy + hh))


def capsule(ax, ay, bx, by, r):
    ex, ey = bx - ax, by - ay
    ee = ex * ex + ey * ey or 1e-12

    def d(x, y):
        wx, wy = x - ax, y - ay
        t = (wx * ex + wy * ey) / ee
        t = 0.0 if t < 0 else (1.0 if t > 1 else t)
        return math.hypot(wx - ex * t, wy - ey * t) - r
    return Shape(d, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polyline(points, r):
    """A thick stroke with round caps and joins along the points."""
    segs = []
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        ex, ey = bx - ax, by - ay
        segs.append((ax, ay, ex, ey, ex * ex + ey * ey or 1e-12))

    def d(x, y):
        best = INF
        for ax, ay, ex, ey, ee in segs:
            wx, wy = x - ax, y - ay
            t = (wx * ex + wy * ey) / ee
            t = 0.0 if t < 0 else (1.0 if t > 1 else t)
            dx, dy = wx - ex * t, wy - ey * t
            q = dx * dx + dy * dy
            if q < best:
                best = q
        return math.sqrt(best) - r
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(d, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r))


def polygon(points):
    """Exact signed distance to a simple polygon."""
    pts = list(points)
    n = len(pts)

    def d(x, y):
        best = INF
        sign = 1.0
        j = n - 1
        for i in range(n):
            vix, viy = pts[i]
            vjx, vjy = pts[j]
            ex, ey = vjx - vix, vjy - viy
            wx, wy = x - vix, y - viy
            ee = ex * ex + ey * ey or 1e-12
            t = (wx * ex + wy * ey) / ee
            t = 0.0 if t < 0 else (1.0 if t > 1 else t)
            bx, by = wx - ex * t, wy - ey * t
            q = bx * bx + by * by
            if q < best:
                best = q
            c1 = y >= viy
            c2 = y < vjy
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
            j = i
        return sign * math.sqrt(best)
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(d, (min(xs), min(ys), max(xs), max(ys)))


def union(*shapes):
    ds = [s.d for s in shapes]

    def d(x, y):
        return min(f(x, y) for f in ds)
    return Shape(d, _bbox_union([s.bbox for s in shapes]))


def intersect(a, b):
    da, db = a.d, b.d

    def d(x, y):
        return max(da(x, y), db(x, y))
    ab, bb = a.bbox, b.bbox
    return Shape(d, (max(ab[0], bb[0]), max(ab[1], bb[1]), min(ab[2], bb[2]), min(ab[3], bb[3])))


def subtract(a, b):
    da, db = a.d, b.d

    def d(x, y):
        return max(da(x, y), -db(x, y))
    return Shape(d, a.bbox)


def grow(s, r):
    """Expand (r > 0) or shrink (r < 0) a shape; expanding also rounds corners."""
    ds = s.d

    def d(x, y):
        return ds(x, y) - r
    b = s.bbox
    return Shape(d, (b[0] - r, b[1] - r, b[2] + r, b[3] + r))


def outline(s, w):
    """A band of width w centred on the shape's edge."""
    ds = s.d
    h = w * 0.5

    def d(x, y):
        return abs(ds(x, y)) - h
    b = s.bbox
    return Shape(d, (b[0] - h, b[1] - h, b[2] + h, b[3] + h))


def rotated(s, cx, cy, angle):
    """Rotate a shape by angle (radians, clockwise on screen) about (cx, cy)."""
    ds = s.d
    c, sn = math.cos(angle), math.sin(angle)

    def d(x, y):
        dx, dy = x - cx, y - cy
        return ds(cx + dx * c + dy * sn, cy - dx * sn + dy * c)
    b = s.bbox
    r = max(math.hypot(b[0] - cx, b[1] - cy), math.hypot(b[2] - cx, b[1] - cy),
            math.hypot(b[0] - cx, b[3] - cy), math.hypot(b[2] - cx, b[3] - cy))
    return Shape(d, (cx - r, cy - r, cx + r, cy + r))


def arc_points(cx, cy, r, a0, a1, steps=24):
    """Points along an arc; angles in degrees, 0 = right, 90 = down (screen)."""
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular(cx, cy, r, n, start_deg=-90.0):
    return [(cx + r * math.cos(math.radians(start_deg + 360.0 * i / n)),
             cy + r * math.sin(math.radians(start_deg + 360.0 * i / n))) for i in range(n)]


def star_points(cx, cy, r_out, r_in, n=5, start_deg=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start_deg + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def _bbox_union(boxes):
    return (min(b[0] for b in boxes), min(b[1] for b in boxes),
            max(b[2] for b in boxes), max(b[3] for b in boxes))


# ---------------------------------------------------------------- colours

def hexc(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def mix(c1, c2, t):
    return tuple(c1[i] + (c2[i] - c1[i]) * t for i in range(4))


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


def lighten(c, t):
    return mix(c, (1.0, 1.0, 1.0, c[3]), t)


def darken(c, t):
    return mix(c, (0.0, 0.0, 0.0, c[3]), t)


WHITE = (1.0, 1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0, 1.0)


def smooth(t):
    t = 0.0 if t < 0 else (1.0 if t > 1 else t)
    return t * t * (3 - 2 * t)


def linear(x0, y0, x1, y1, stops):
    """Linear gradient paint; stops = [(t, colour), ...] sorted by t."""
    ex, ey = x1 - x0, y1 - y0
    ee = ex * ex + ey * ey or 1e-12

    def paint(x, y):
        return _stop_colour(stops, ((x - x0) * ex + (y - y0) * ey) / ee)
    return paint


def radial(cx, cy, r, stops):
    def paint(x, y):
        return _stop_colour(stops, math.hypot(x - cx, y - cy) / r)
    return paint


def _stop_colour(stops, t):
    if t <= stops[0][0]:
        return stops[0][1]
    for (ta, ca), (tb, cb) in zip(stops, stops[1:]):
        if t <= tb:
            return mix(ca, cb, (t - ta) / ((tb - ta) or 1e-12))
    return stops[-1][1]


# ----------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        n = w * h
        self.r = [0.0] * n
        self.g = [0.0] * n
        self.b = [0.0] * n
        self.a = [0.0] * n

    def fill(self, shape, paint, soft=1.0, opacity=1.0, mode="over", hard=False):
        """Paint a shape.

        paint: a colour or a function (x, y) -> colour.
        soft: width in pixels of the edge ramp (1 = crisp anti-aliasing).
        mode: "over", "atop" (only where the canvas already has alpha,
              for shading inside earlier shapes) or "erase" (cut out).
        hard: no anti-aliasing (pixel-art rendering).
        """
        b = shape.bbox
        pad = soft * 0.5 + 1
        x0 = max(0, int(math.floor(b[0] - pad)))
        y0 = max(0, int(math.floor(b[1] - pad)))
        x1 = min(self.w, int(math.ceil(b[2] + pad)) + 1)
        y1 = min(self.h, int(math.ceil(b[3] + pad)) + 1)
        d = shape.d
        const = None if callable(paint) else paint
        R, G, B, A = self.r, self.g, self.b, self.a
        w = self.w
        smooth_edge = soft > 1.5
        for y in range(y0, y1):
            py = y + 0.5
            row = y * w
            for x in range(x0, x1):
                px = x + 0.5
                dist = d(px, py)
                if hard:
                    if dist > 0:
                        continue
                    cov = 1.0
                else:
                    cov = 0.5 - dist / soft
                    if cov <= 0.0:
                        continue
                    if cov > 1.0:
                        cov = 1.0
                    elif smooth_edge:
                        cov = cov * cov * (3 - 2 * cov)
                cr, cg, cb, ca = const if const is not None else paint(px, py)
                a = ca * cov * opacity
                if a <= 0.0:
                    continue
                i = row + x
                if mode == "over":
                    inv = 1.0 - a
                    R[i] = cr * a + R[i] * inv
                    G[i] = cg * a + G[i] * inv
                    B[i] = cb * a + B[i] * inv
                    A[i] = a + A[i] * inv
                elif mode == "atop":
                    da = A[i]
                    if da <= 0.0:
                        continue
                    inv = 1.0 - a
                    R[i] = cr * a * da + R[i] * inv
                    G[i] = cg * a * da + G[i] * inv
                    B[i] = cb * a * da + B[i] * inv
                elif mode == "erase":
                    inv = 1.0 - a
                    R[i] *= inv
                    G[i] *= inv
                    B[i] *= inv
                    A[i] *= inv

    def draw(self, other, ox=0, oy=0, scale=1, opacity=1.0):
        """Composite another canvas at (ox, oy); integer nearest upscaling."""
        for y in range(other.h * scale):
            ty = oy + y
            if ty < 0 or ty >= self.h:
                continue
            sy = y // scale
            for x in range(other.w * scale):
                tx = ox + x
                if tx < 0 or tx >= self.w:
                    continue
                j = sy * other.w + x // scale
                a = other.a[j] * opacity
                if a <= 0:
                    continue
                i = ty * self.w + tx
                inv = 1.0 - a
                self.r[i] = other.r[j] * opacity + self.r[i] * inv
                self.g[i] = other.g[j] * opacity + self.g[i] * inv
                self.b[i] = other.b[j] * opacity + self.b[i] * inv
                self.a[i] = a + self.a[i] * inv

    def downsample(self, f):
        """Box-filter down by an integer factor (for the odd supersampled part)."""
        out = Canvas(self.w // f, self.h // f)
        k = 1.0 / (f * f)
        for y in range(out.h):
            for x in range(out.w):
                r = g = b = a = 0.0
                for yy in range(f):
                    row = (y * f + yy) * self.w + x * f
                    for xx in range(f):
                        i = row + xx
                        r += self.r[i]
                        g += self.g[i]
                        b += self.b[i]
                        a += self.a[i]
                o = y * out.w + x
                out.r[o], out.g[o], out.b[o], out.a[o] = r * k, g * k, b * k, a * k
        return out

    def rgba_bytes(self):
        out = bytearray(self.w * self.h * 4)
        R, G, B, A = self.r, self.g, self.b, self.a
        for i in range(self.w * self.h):
            a = A[i]
            if a <= 1e-6:
                continue  # fully transparent pixels stay (0,0,0,0): smaller files
            inv = 1.0 / a
            o = i * 4
            out[o] = _byte(R[i] * inv)
            out[o + 1] = _byte(G[i] * inv)
            out[o + 2] = _byte(B[i] * inv)
            out[o + 3] = _byte(a)
        return bytes(out)

    def save(self, path):
        write_png(path, self.w, self.h, self.rgba_bytes())


def _byte(v):
    v = int(v * 255.0 + 0.5)
    return 0 if v < 0 else (255 if v > 255 else v)
