import zlib, struct, math, sys
def png(path, w, h, fn):
    raw = b''
    for y in range(h):
        raw += b'\x00'
        for x in range(w):
            a = fn((x + 0.5) / w * 2 - 1, (y + 0.5) / h * 2 - 1)
            a = max(0, min(1, a))
            raw += bytes([255, 255, 255, int(a * 255 + 0.5)])
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
N = 256
px = 2.0 / N
def disc(x, y): return (1 - math.hypot(x, y)) / px
def ring(inner):
    def f(x, y):
        r = math.hypot(x, y)
        return min((1 - r) / px, (r - inner) / px)
    return f
out = sys.argv[1]
png(out + '/hud_disc.png', N, N, disc)
png(out + '/hud_ring.png', N, N, ring(0.86))
png(out + '/hud_ring_thin.png', N, N, ring(0.93))
def arc(inner):
    def f(x, y):
        r = math.hypot(x, y)
        a = min((1 - r) / px, (r - inner) / px)
        th = math.degrees(math.atan2(x, -y)) % 360  # clockwise from the top
        # hidden between 135 and 225 degrees (the open bottom)
        d = min(th - 135, 225 - th) if 135 < th < 225 else -min(abs(th - 135), abs(th - 225))
        edge = -d * math.radians(1) * r / px  # pixels to the edge along the circle
        return min(a, 0.5 + edge) if 135 < th < 225 else min(a, 0.5 + edge)
    return f
png(out + '/hud_arc.png', N, N, arc(0.86))
def puff(x, y):
    r = math.hypot(x, y)
    return max(0.0, 1 - r) ** 1.6
png(out + '/fx_puff.png', 64, 64, puff)
