#!/usr/bin/python3
"""The browser build in a headless Chromium, driven through its DevTools protocol.

Serves the build on a loopback address only, opens the page in a fresh browser profile and:
  1. writes screenshots of the test drive and of build index 0 (the menu) and compares each
     with the native offscreen frame of the same scene (a loose tolerance: software rendering,
     and the page runs on real time);
  2. on the phone controls: taps the scheme button twice (tilt steering), which the game stores;
     hides the page the way a phone does when the player switches apps (the game saves then),
     reloads it in the same profile and checks the scheme is still chosen;
  3. holds a finger on the on-screen gas pedal and tilts the emulated device right, then left:
     the car's speed and steering, read from the page's report, must follow; then a device that
     sends only motion readings tilts too;
  4. measures the page's frame time on the test drive;
  5. makes the browser refuse storage (as a private window may): the game says so and runs on.

Usage: web_browser_test.py --web-dir build-web/app --native build/app/carsandbox
                          [--native-bench build/bench/testdrive_bench] [--out DIR]
Exit code 0 when every check passes, 1 when one fails, 2 when it cannot run.
"""

import argparse
import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request
import zlib

import websocket  # python3-websocket

CHROMIUM_FLAGS = [
    "--headless=new",
    "--use-gl=angle",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
]
WIDTH, HEIGHT = 1280, 720
NAVIGATING = "navigated or closed"  # DevTools' answer to a call that met a page swap
# Frame comparison: mean difference per channel (0-255) and the share of pixels that differ
# by more than PIXEL_DIFF in some channel.
PIXEL_DIFF = 48
MAX_MEAN_DIFF = 24.0
MAX_DIFFERENT_SHARE = 0.30


# --- PNG (8-bit RGB / RGBA, not interlaced: what Chromium and the game write) ---

def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, width, height, kind = 8, [], 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace:
                raise ValueError(path + ": only 8-bit RGB or RGBA PNGs are read")
        elif tag == b"IDAT":
            idat.append(body)
        elif tag == b"IEND":
            break
    channels = 3 if kind == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    out = bytearray(height * width * 3)
    prev = bytearray(stride)
    at = 0
    for y in range(height):
        f = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if f == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif f == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif f == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif f == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        prev = line
        row = out[y * width * 3:(y + 1) * width * 3]
        if channels == 3:
            row[:] = line
        else:
            row[0::3] = line[0::4]
            row[1::3] = line[1::4]
            row[2::3] = line[2::4]
        out[y * width * 3:(y + 1) * width * 3] = row
    return width, height, out


def compare_frames(a_path, b_path):
    """(mean difference per channel, share of pixels differing by more than PIXEL_DIFF)."""
    wa, ha, a = read_png(a_path)
    wb, hb, b = read_png(b_path)
    if (wa, ha) != (wb, hb):
        raise ValueError("sizes differ: %dx%d and %dx%d" % (wa, ha, wb, hb))
    total = 0
    different = 0
    for i in range(0, len(a), 3):
        d0 = abs(a[i] - b[i])
        d1 = abs(a[i + 1] - b[i + 1])
        d2 = abs(a[i + 2] - b[i + 2])
        total += d0 + d1 + d2
        if d0 > PIXEL_DIFF or d1 > PIXEL_DIFF or d2 > PIXEL_DIFF:
            different += 1
    pixels = wa * ha
    return total / (3.0 * pixels), different / float(pixels)


def frame_is_blank(path):
    """True for a frame of one colour (nothing drawn)."""
    _, _, rgb = read_png(path)
    return len(set(bytes(rgb[i:i + 3]) for i in range(0, len(rgb), 3 * 997))) <= 2


# --- DevTools protocol ---

class Page:
    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == my_id:
                if "error" in msg:
                    raise RuntimeError("%s: %s" % (method, msg["error"]))
                return msg.get("result", {})
            self.event(msg)

    def event(self, msg):
        if msg.get("method") == "Runtime.consoleAPICalled":
            args = msg["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif msg.get("method") == "Runtime.exceptionThrown":
            d = msg["params"]["exceptionDetails"]
            self.console.append("exception: " + str(d.get("exception", {}).get("description", d.get("text"))))

    def eval(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            raise RuntimeError("page: %s" % r["exceptionDetails"].get("exception", {}).get("description"))
        return r.get("result", {}).get("value")

    def report(self):
        # Nothing from a page that is being left (its successor has not loaded yet), or while
        # the browser swaps one for the other.
        try:
            text = self.eval("!window.carsandboxLeaving && window.Module && Module.calledRun && "
                             "Module._carsandbox_report ? Module.UTF8ToString(Module._carsandbox_report()) : ''")
        except RuntimeError as e:
            if NAVIGATING in str(e) or "context" in str(e):
                return None
            raise
        return json.loads(text) if text else None

    def ui_point(self, path):
        """An interface object's centre in CSS pixels from the top-left corner."""
        text = self.eval("(function(){var p=Module.UTF8ToString(Module.ccall('carsandbox_ui_point',"
                         "'number',['string'],[%s]));var r=JSON.parse(p);if(r.error)return p;"
                         "var c=Module.canvas,s=c.getBoundingClientRect();"
                         "return JSON.stringify({x:s.left+r.x*s.width/c.width,"
                         "y:s.top+(c.height-r.y)*s.height/c.height});})()" % json.dumps(path))
        point = json.loads(text)
        if "error" in point:
            raise RuntimeError("%s: %s" % (path, point["error"]))
        return point["x"], point["y"]

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in points])

    def tap(self, x, y):
        self.touch("touchStart", [(0, (x, y))])
        time.sleep(0.15)
        self.touch("touchEnd", [])

    def tilt(self, beta, gamma):
        self.call("DeviceOrientation.setDeviceOrientationOverride", alpha=0, beta=beta, gamma=gamma)

    def screenshot(self, path):
        shot = self.call("Page.captureScreenshot", format="png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def wait_for(self, what, test, timeout):
        end = time.time() + timeout
        last = None
        while time.time() < end:
            last = self.report()
            if last and test(last):
                return last
            time.sleep(0.2)
        raise RuntimeError("timed out waiting for %s; last report: %s" % (what, json.dumps(last)[:400]))

    def leave(self):
        try:
            self.eval("window.carsandboxLeaving = true")
        except RuntimeError as e:
            if NAVIGATING not in str(e):
                raise

    def open(self, url, metrics):
        self.call("Emulation.setDeviceMetricsOverride", **metrics)
        self.leave()
        self.call("Page.navigate", url=url)

    def reload(self):
        self.leave()
        self.call("Page.reload", ignoreCache=False)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_port_file(path, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        if os.path.exists(path):
            lines = open(path).read().split()
            if lines:
                return int(lines[0])
        time.sleep(0.1)
    raise RuntimeError("Chromium did not open its DevTools port")


class Checks:
    def __init__(self):
        self.failed = []

    def expect(self, ok, message):
        print(("  ok    " if ok else "  FAIL  ") + message)
        if not ok:
            self.failed.append(message)
        return ok


def native_frame(native, scene, at, out_png, data_dir):
    cmd = [native, "--offscreen", "--scene", scene, "--at", str(at), "--size", "%dx%d" % (WIDTH, HEIGHT),
           "--screenshot", out_png, "--data-dir", data_dir]
    if scene == "":
        cmd = [c for c in cmd if c not in ("--scene", "")]
    start = time.time()
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError("native offscreen run failed: %s\n%s" % (" ".join(cmd), r.stderr[-2000:]))
    return time.time() - start


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--web-dir", required=True, help="folder with carsandbox.html/.js/.wasm/.data")
    ap.add_argument("--native", required=True, help="the native carsandbox, for the reference frames")
    ap.add_argument("--native-bench", help="bench/testdrive_bench, for the native frame time beside the page's")
    ap.add_argument("--out", help="where screenshots go (default: a fresh temporary folder)")
    ap.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    ap.add_argument("--shot-at", type=float, default=3.0, help="game seconds before each screenshot")
    args = ap.parse_args()

    if not os.path.exists(os.path.join(args.web_dir, "carsandbox.html")):
        print("web_browser_test: no carsandbox.html in " + args.web_dir)
        return 2
    out = args.out or tempfile.mkdtemp(prefix="carsandbox-web-")
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="carsandbox-web-run-")
    checks = Checks()
    server = browser = None
    try:
        port = free_port()
        server = subprocess.Popen([sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1",
                                   "--directory", args.web_dir],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        base = "http://127.0.0.1:%d/carsandbox.html" % port
        profile = os.path.join(work, "profile")
        flags = CHROMIUM_FLAGS + ["--user-data-dir=" + profile, "--remote-debugging-port=0",
                                  "--window-size=%d,%d" % (WIDTH, HEIGHT)]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to run its sandbox as root
        browser = subprocess.Popen([args.chromium] + flags + ["about:blank"],
                                   stdout=subprocess.DEVNULL, stderr=open(os.path.join(out, "chromium.log"), "w"))
        devtools = wait_port_file(os.path.join(profile, "DevToolsActivePort"))
        for _ in range(50):
            try:
                targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % devtools))
                pages = [t for t in targets if t["type"] == "page"]
                if pages:
                    break
            except OSError:
                pass
            time.sleep(0.1)
        page = Page(pages[0]["webSocketDebuggerUrl"])
        page.call("Runtime.enable")
        page.call("Page.enable")
        desktop = {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False}
        phone = {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": True}

        # 1. Frames beside the native offscreen frames.
        print("frames (page vs native offscreen, %d x %d, %.1f s of game time):" % (WIDTH, HEIGHT, args.shot_at))
        for label, query, scene in (("testdrive", "?scene=testdrive&platform=desktop", "testdrive"),
                                    ("menu", "?platform=desktop", "")):
            page.open(base + query, desktop)
            report = page.wait_for(label + " to run %.1f s" % args.shot_at,
                                   lambda r: r.get("time", 0) >= args.shot_at, 240)
            web_png = os.path.join(out, "web-%s.png" % label)
            page.screenshot(web_png)
            native_png = os.path.join(out, "native-%s.png" % label)
            native_frame(args.native, scene, args.shot_at, native_png, os.path.join(work, "native-data"))
            mean, share = compare_frames(web_png, native_png)
            checks.expect(not frame_is_blank(web_png), "%s: the page drew something" % label)
            checks.expect(report["scene"]["index"] == (0 if label == "menu" else report["scene"]["index"]),
                          "%s: scene %s (build index %s)" % (label, report["scene"]["name"], report["scene"]["index"]))
            checks.expect(mean <= MAX_MEAN_DIFF and share <= MAX_DIFFERENT_SHARE,
                          "%s: mean difference %.2f per channel (at most %.0f), %.1f%% of pixels differ by more "
                          "than %d (at most %.0f%%); %s, %s" % (label, mean, MAX_MEAN_DIFF, 100 * share, PIXEL_DIFF,
                                                                100 * MAX_DIFFERENT_SHARE, web_png, native_png))

        # The page itself: the loading bar ran full, the canvas follows the window and its pixel
        # ratio.
        print("page:")
        bar = page.eval("[document.getElementById('fill').style.width, document.getElementById('status').textContent,"
                        " getComputedStyle(document.getElementById('loading')).display]")
        sizes = sum(os.path.getsize(os.path.join(args.web_dir, "carsandbox." + ext)) for ext in ("wasm", "data"))
        checks.expect(float(bar[0].rstrip("%")) == 100.0 and bar[2] == "none",
                      "the loading bar ran to %s (%s; the .wasm and .data are %.1f MB) and went away" %
                      (bar[0], bar[1], sizes / 1048576.0))
        page.call("Emulation.setDeviceMetricsOverride", width=900, height=500, deviceScaleFactor=2, mobile=False)
        time.sleep(1.0)
        page.screenshot(os.path.join(out, "web-menu-900x500-ratio2.png"))
        canvas = page.eval("[Module.canvas.width, Module.canvas.height, innerWidth, innerHeight, devicePixelRatio]")
        checks.expect(canvas[0] == canvas[2] * canvas[4] and canvas[1] == canvas[3] * canvas[4],
                      "a 900 x 500 window at pixel ratio 2 gets a %d x %d canvas" % (canvas[0], canvas[1]))
        page.call("Emulation.setDeviceMetricsOverride", **desktop)
        time.sleep(1.0)
        canvas = page.eval("[Module.canvas.width, Module.canvas.height]")
        checks.expect(canvas == [WIDTH, HEIGHT], "back at %d x %d: a %d x %d canvas" % (WIDTH, HEIGHT, canvas[0], canvas[1]))

        # 2. The phone controls: choose tilt steering, leave the page, reload, still tilt.
        print("stored setting across a reload:")
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        drive = base + "?scene=testdrive&platform=mobile"
        page.open(drive, phone)
        first = page.wait_for("the test drive with phone controls", lambda r: r.get("time", 0) >= 1.0, 240)
        checks.expect(first["controls"]["platform"] == "mobile", "the page runs the phone controls")
        start_index = first["controls"]["index"]
        checks.expect(start_index == 0, "a fresh profile starts on scheme %s (index %d)" %
                      (first["controls"]["scheme"], start_index))
        sound_before = page.eval("carsandboxAudioStates()")
        for _ in range(2):
            x, y = page.ui_point("PlayerController_Car/TouchControls/NextScheme")
            page.tap(x, y)
            time.sleep(0.4)
        sound_after = page.eval("carsandboxAudioStates()")
        checks.expect(sound_before == ["suspended"] and sound_after == ["running"],
                      "the sound waits for the first touch (%s before it, %s after)" % (sound_before, sound_after))
        chosen = page.report()["controls"]
        checks.expect(chosen["scheme"] == "Tilt" and chosen["stored_index"] == 2,
                      "two taps on the scheme button choose %s (stored index %d)" %
                      (chosen["scheme"], chosen["stored_index"]))
        # The player switches to another app: the page is hidden, and the game saves.
        page.eval("window.carsandboxStored = 0; Module.onCarsandboxStored = function () { window.carsandboxStored++; };"
                  "Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});"
                  "document.dispatchEvent(new Event('visibilitychange')); true")
        end = time.time() + 20
        while time.time() < end and not page.eval("window.carsandboxStored > 0"):
            time.sleep(0.1)
        checks.expect(page.eval("window.carsandboxStored > 0"), "hiding the page wrote the settings to the "
                                                                "browser's storage")
        page.reload()
        again = page.wait_for("the reloaded test drive", lambda r: r.get("time", 0) >= 1.0, 240)
        checks.expect(again["controls"]["index"] == 2 and again["controls"]["scheme"] == "Tilt",
                      "after the reload the scheme is still %s (index %d)" %
                      (again["controls"]["scheme"], again["controls"]["index"]))

        page.screenshot(os.path.join(out, "web-phone-controls.png"))

        # 3. A finger on the gas pedal and the device tilted right, then left.
        print("touch and tilt:")
        page.tilt(0, 0)
        time.sleep(0.5)
        gas = page.ui_point("PlayerController_Car/TouchControls/Schemes/Tilt/Gas")
        page.touch("touchStart", [(0, gas)])
        page.tilt(0, 30)  # right edge down
        time.sleep(3.0)
        right = page.report()
        page.screenshot(os.path.join(out, "web-tilted-right.png"))
        page.tilt(0, -30)  # left edge down
        time.sleep(2.0)
        left = page.report()
        page.touch("touchEnd", [])
        page.tilt(0, 0)
        time.sleep(1.5)
        released = page.report()
        for name, r in (("right", right), ("left", left), ("released", released)):
            print("  %-8s speed %.1f km/h, steer %.3f, steer target %.3f, gas %.2f, acceleration %s" % (
                name, r["player"]["speed_kmh"], r["controls"]["steer"], r["controls"]["steer_target"],
                r["controls"]["acceleration"], r.get("acceleration_g")))
        checks.expect(right.get("accelerometer") is True, "the page's tilt counts as an accelerometer")
        checks.expect(right["controls"]["acceleration"] > 0.5, "the finger on the pedal gives gas")
        checks.expect(right["player"]["speed_kmh"] > 10.0,
                      "the car drives: %.1f km/h after 3 s on the pedal" % right["player"]["speed_kmh"])
        checks.expect(right["controls"]["steer"] > 0.2, "tilted right, it steers right (%.3f)" % right["controls"]["steer"])
        checks.expect(left["controls"]["steer"] < -0.2, "tilted left, it steers left (%.3f)" % left["controls"]["steer"])
        checks.expect(released["controls"]["acceleration"] < 0.1, "off the pedal, no gas")

        # A phone that sends motion readings and no orientation: the accelerometer alone tilts.
        page.call("DeviceOrientation.clearDeviceOrientationOverride")
        for sensor in ("accelerometer", "linear-acceleration", "gyroscope"):
            page.call("Emulation.setSensorOverrideEnabled", enabled=True, type=sensor)
            page.call("Emulation.setSensorOverrideReadings", type=sensor, reading={"xyz": {
                "x": -4.9 if sensor == "accelerometer" else 0.0, "y": 0.0,
                "z": 8.49 if sensor == "accelerometer" else 0.0}})
        page.open(drive, phone)
        motion = page.wait_for("the test drive on motion readings", lambda r: r.get("time", 0) >= 1.0, 240)
        g = motion.get("acceleration_g") or [0, 0, 0]
        checks.expect(motion.get("accelerometer") is True and abs(g[0] - 0.5) < 0.01 and abs(g[2] + 0.866) < 0.01,
                      "motion readings alone, right edge 30 deg down, read as %s g" % [round(v, 3) for v in g])
        for sensor in ("accelerometer", "linear-acceleration", "gyroscope"):
            page.call("Emulation.setSensorOverrideEnabled", enabled=False, type=sensor)

        # 4. Frame time on the test drive.
        page.open(base + "?scene=testdrive&platform=desktop", desktop)
        page.wait_for("the test drive", lambda r: r.get("time", 0) >= 2.0, 240)
        a = page.report()
        time.sleep(10.0)
        b = page.report()
        frames = b["frames"] - a["frames"]
        seconds = b["real_time_s"] - a["real_time_s"]
        web_ms = 1000.0 * seconds / frames if frames > 0 else float("inf")
        print("frame time: page %.1f ms a frame (%d frames in %.1f s; headless Chromium, SwiftShader WebGL2, "
              "%d x %d, simulated and drawn)" % (web_ms, frames, seconds, WIDTH, HEIGHT))
        if args.native_bench:
            r = subprocess.run([args.native_bench, "--benchmark_format=json"], capture_output=True, text=True)
            if r.returncode == 0:
                bench = json.loads(r.stdout)["benchmarks"][0]
                print("frame time: native offscreen %.1f ms a frame (%s, this machine's GL)" % (
                    bench["real_time"], os.path.basename(args.native_bench)))
            else:
                print("frame time: the native benchmark failed: " + r.stderr[-500:])
        checks.expect(frames > 0, "the page keeps drawing frames")
        # 5. A browser that refuses storage (a private window, no room left): told, and the game
        # runs on. Last, as the refusal stays for every later load of this tab.
        print("storage refused:")
        page.call("Page.addScriptToEvaluateOnNewDocument",
                  source="indexedDB.open = function () { throw new DOMException("
                         "'The quota has been exceeded.', 'QuotaExceededError'); };")
        before = len(page.console)
        page.open(base + "?scene=testdrive&platform=desktop", desktop)
        refused = page.wait_for("the test drive without storage", lambda r: r.get("time", 0) >= 2.0, 240)
        told = [line for line in page.console[before:] if "Page storage:" in line]
        checks.expect(bool(told), "the game logs the refusal (%s)" % (told[0][:160] if told else "nothing logged"))
        checks.expect(refused["time"] >= 2.0, "and runs on (%.1f s of game time)" % refused["time"])
        expected_warnings = set(told)

        with open(os.path.join(out, "console.log"), "w") as f:
            f.write("\n".join(page.console) + "\n")
        errors = [line for line in page.console
                  if (line.startswith("exception:") or "[error]" in line) and line not in expected_warnings]
        checks.expect(not errors, "no errors or exceptions in the page's console (%s)" %
                      (errors[0][:200] if errors else "none"))
    except Exception as e:  # a step that could not run at all
        print("web_browser_test: %s" % e)
        checks.failed.append(str(e))
    finally:
        if browser:
            browser.terminate()
            try:
                browser.wait(10)
            except subprocess.TimeoutExpired:
                browser.kill()
        if server:
            server.terminate()
            server.wait(10)
        shutil.rmtree(work, ignore_errors=True)
    print("screenshots and the console in " + out)
    if checks.failed:
        print("web_browser_test: %d check(s) failed" % len(checks.failed))
        return 1
    print("web_browser_test: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
