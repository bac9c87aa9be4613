"""Client for the tintrail automation driver (JSON lines over stdin/stdout).

Standard library only. Used by the end-to-end tests and by tools:

    from driver import Game
    with Game(data_dir=tmp, scene="demo") as g:
        g.step(10)
        print(g.request("state"))

Each request is a dict with "op"; answers are dicts. `request` raises
DriverError on {"ok": false} unless check=False.
"""
import json
import os
import subprocess
import tempfile


class DriverError(RuntimeError):
    pass


def default_binary():
    if os.environ.get("TINTRAIL_BINARY"):
        return os.environ["TINTRAIL_BINARY"]
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(here, "..", "build", "tintrail")


class Game:
    def __init__(self, binary=None, data_dir=None, scene=None, seed=1, extra=(), window=False, env=None, user=None):
        self.binary = binary or default_binary()
        self._tmp = None
        if data_dir is None:
            self._tmp = tempfile.TemporaryDirectory(prefix="tintrail-driver-")
            data_dir = self._tmp.name
        elif data_dir == "":  # the game's own default folder
            data_dir = None
        self.data_dir = data_dir
        args = [self.binary, "--driver"] + (["--data-dir", data_dir] if data_dir else [])
        if seed is not None:  # None: the game seeds itself from the clock
            args += ["--seed", str(seed)]
        if not window:
            args.insert(1, "--headless")
        if scene:
            args += ["--scene", scene]
        args += list(extra)
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, bufsize=1, env=env, user=user)

    # -- plumbing ----------------------------------------------------------
    def send_line(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            err = self.proc.stderr.read()
            raise DriverError("the game closed the connection: " + err[-2000:])
        return json.loads(answer)

    def request(self, op, check=True, **fields):
        fields["op"] = op
        answer = self.send_line(json.dumps(fields))
        if check and not answer.get("ok"):
            raise DriverError("%s: %s" % (op, answer.get("error")))
        return answer

    def close(self):
        if self.proc.poll() is None:
            try:
                self.proc.stdin.close()
            except OSError:
                pass
            try:
                self.proc.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        for f in (self.proc.stdout, self.proc.stderr):
            if f:
                f.close()
        if self._tmp:
            self._tmp.cleanup()
        return self.proc.returncode

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # -- conveniences --------------------------------------------------------
    def step(self, frames=1):
        return self.request("step", frames=frames)

    def advance(self, seconds):
        return self.request("advance", seconds=seconds)

    def drag(self, points, space="world", then=0):
        return self.request("drag", points=[list(p) for p in points], space=space, then=then)

    def tap(self, point, space="world"):
        self.request("touch", phase="down", at=list(point), space=space)
        return self.request("touch", phase="up", at=list(point), space=space)

    def back(self):
        return self.request("back")

    def press(self, **how):
        return self.request("press", **how)

    def state(self):
        return self.request("state")

    def find(self, **how):
        return self.request("find", **how)["objects"]

    def field(self, path, component, name=None):
        if name is None:
            return self.request("field", path=path, component=component)["fields"]
        return self.request("field", path=path, component=component, field=name)["value"]
