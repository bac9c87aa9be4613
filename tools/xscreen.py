"""An Xvfb display of its own for the window tests.

Xvfb picks a free display number (-displayfd) and writes it once it listens.
On a loaded machine, with other tests starting servers at the same moment, a
server can still die before it writes the number or be slow to let a client
in; so a Screen waits until a client is let in, and starts a fresh server
(at most three) when one does not answer. A server killed with SIGKILL
leaves its lock and socket behind: `kill` removes them."""
import os
import select
import shutil
import signal
import socket
import subprocess
import time


class NoScreen(RuntimeError):
    pass


def _answers(display, env):
    """Whether the server on `display` lets a client in."""
    if shutil.which("xdotool"):
        return subprocess.run(["xdotool", "getdisplaygeometry"], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        s.connect("/tmp/.X11-unix/X" + display.lstrip(":"))
        return True
    except OSError:
        return False
    finally:
        s.close()


class Screen:
    def __init__(self, size="600x1000x24", attempts=3, wait=30.0):
        self.size, self.attempts, self.wait = size, attempts, wait
        self.proc, self.display = None, None

    def __enter__(self):
        for _ in range(self.attempts):
            if self._start():
                return self
            self.kill()
        raise NoScreen("Xvfb did not start a display that answers (%d tries)" % self.attempts)

    def __exit__(self, *exc):
        self.stop()

    def env(self, **extra):
        return dict(os.environ, DISPLAY=self.display, **{"SDL_AUDIODRIVER": "dummy", **extra})

    def _start(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", self.size, "-nolisten", "tcp"],
                                     pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        end = time.monotonic() + self.wait
        number = b""
        try:
            while not number.endswith(b"\n") and time.monotonic() < end:
                ready, _, _ = select.select([r], [], [], 0.2)
                if ready:
                    chunk = os.read(r, 64)
                    if not chunk:
                        break  # the server died before it listened
                    number += chunk
        finally:
            os.close(r)
        if not number.strip().isdigit():
            return False
        self.display = ":" + number.strip().decode()
        env = self.env()
        while time.monotonic() < end:
            if self.proc.poll() is not None:
                return False
            if _answers(self.display, env):
                return True
            time.sleep(0.1)
        return False

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.kill()

    def kill(self):
        """The server gone at once, as a crashed one would be, and its files with it."""
        if self.proc is None:
            return
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
        if self.display:
            n = self.display.lstrip(":")
            for leftover in ("/tmp/.X%s-lock" % n, "/tmp/.X11-unix/X" + n):
                try:
                    os.unlink(leftover)
                except OSError:
                    pass


def main(argv):
    """xscreen.py COMMAND...: runs COMMAND on a display of its own and
    exits with its code (for tests run by CTest, where `xvfb-run -a` can
    pick the number another test's server is taking at that moment)."""
    if not argv:
        print("usage: xscreen.py COMMAND [ARGS...]")
        return 2
    with Screen() as screen:
        env = dict(os.environ, DISPLAY=screen.display)
        return subprocess.run(argv, env=env).returncode


if __name__ == "__main__":
    import sys
    sys.exit(main(sys.argv[1:]))
