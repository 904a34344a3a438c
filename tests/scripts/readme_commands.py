"""Runs the commands of the README's code blocks, so the README cannot rot.

    readme_commands.py --list README.md
        one line per command: its number and a test name
    readme_commands.py --run N README.md ROOT BUILD
        runs command N from the repository ROOT with the programs of the
        build folder BUILD; exit 0 when it worked, 77 when this build lacks
        what it needs (a skip)

Each command runs as shown, with three kinds of change that keep the tests
quick and the tree and the player's own folders clean:
- the programs come from BUILD instead of build/release;
- files it writes or reads (--screenshot, --record, --replay, --map, > and <,
  the player's data folder) are in a temporary folder of its own, and a file
  it reads is first made by the README command that writes it;
- long runs are cut short: fewer battles, frames, cycles and seconds, one
  battle for the balance page, the benchmarks list their cases, the game's
  window is small (180 x 320, the shape of every size shown); a session
  someone would play runs for two seconds and is ended by SIGTERM, which it
  must answer by quitting cleanly.
scripts/play, scripts/test and scripts/build are not run here: scripts/test
runs all three.
"""

import os
import re
import shlex
import signal
import subprocess
import sys
import tempfile

RUN_ELSEWHERE = ("scripts/play", "scripts/test", "scripts/build")
SKIP = 77
LIVE_SECONDS = 2.0
QUIT_BOUND_SECONDS = 10.0
COMMAND_BOUND_SECONDS = 120.0
FILE_OPTIONS = ("--screenshot", "--record", "--replay", "--map")
WRITES = ("--screenshot", "--record", "--map", ">")
CHECK_OPTIONS = ("--screenshot", "--after", "--frame-report", "--replay")
SMALL_WINDOW = "180x320"
SAVE_FOLDER = "$HOME/.local/share/Orvik/Orvik Arena/"
# (option, most kept): a number after the option is cut down to this.
CUTS = {"--battles": 1, "--frame-report": 5, "--after": 2, "--seconds": 3, "--setup-cycles": 2, "--frames": 60}


def commands(readme):
    """The commands of the sh code blocks, comments dropped, in order."""
    found, inside = [], False
    with open(readme) as source:
        for line in source:
            if line.startswith("```"):
                inside = line.strip() == "```sh"
                continue
            if not inside:
                continue
            text = strip_comment(line).strip()
            if text:
                found.append(text)
    return found


def strip_comment(line):
    """The line without a trailing comment (a # outside quotes, after a space)."""
    quote = None
    for i, c in enumerate(line):
        if quote:
            if c == quote:
                quote = None
        elif c in "\"'":
            quote = c
        elif c == "#" and (i == 0 or line[i - 1].isspace()):
            return line[:i]
    return line


def test_name(number, command):
    words = [w for w in shlex.split(command) if "=" not in w.split("/")[0]]
    program = os.path.basename(words[0])
    option = next((w.lstrip("-") for w in words[1:] if w.startswith("--")), words[1] if len(words) > 1 else "")
    slug = re.sub(r"[^A-Za-z0-9]+", "-", "{}-{}".format(program, option)).strip("-")
    return "{:02d}-{}".format(number, slug)


def rewrite(command, build, scratch):
    """The command as the test runs it."""
    text = command.replace("build/release/", build + "/")
    text = text.replace(SAVE_FOLDER, scratch + "/data/")
    for option in FILE_OPTIONS:
        text = re.sub(r"({}[ =])(\S+)".format(option),
                      lambda m: m.group(1) + shlex.quote(os.path.join(scratch, os.path.basename(m.group(2)))), text)
    text = re.sub(r"([<>]) (\S+)", lambda m: m.group(1) + " " + shlex.quote(
        os.path.join(scratch, os.path.basename(m.group(2)))), text)
    for option, most in CUTS.items():
        text = re.sub(r"({} )([0-9.]+)".format(option),
                      lambda m: m.group(1) + str(min(float(m.group(2)), most)).removesuffix(".0"), text)
    if text.startswith("scripts/balance"):
        words = shlex.split(text)
        numbers = [i for i, w in enumerate(words) if re.fullmatch(r"[0-9]+", w)]
        words[numbers[0]] = "1"
        if not words[-1].endswith(".png"):
            words.append(os.path.join(scratch, "balance.png"))
        words.insert(1, "--sim=" + build + "/app/orvik-sim")
        text = shlex.join(words)
    # The game's window at a small size of the same shape: the pictures cost
    # the software renderer far less.
    if is_game(command) and "--replay" not in command:
        if re.search(r"--window[ =]", text):
            text = re.sub(r"--window[ =][0-9]+[xX][0-9]+", "--window " + SMALL_WINDOW, text)
        else:
            text += " --window " + SMALL_WINDOW
    if "/bench/bench_" in text:
        text += " --benchmark_list_tests"
    return text


def files_read(command):
    read = [m.group(1) for m in re.finditer(r"--replay[ =](\S+)", command)]
    read += [m.group(1) for m in re.finditer(r"< (\S+)", command)]
    return [os.path.basename(path) for path in read]


def files_written(command):
    written = []
    for option in WRITES:
        pattern = r"{} (\S+)".format(re.escape(option)) if option == ">" else r"{}[ =](\S+)".format(option)
        written += [os.path.basename(m.group(1)) for m in re.finditer(pattern, command)]
    return written


def is_game(command):
    return any(os.path.basename(w) == "orvik" for w in shlex.split(command))


def is_live(command):
    """A session someone would play: it runs until the window closes."""
    return is_game(command) and not any(w.split("=")[0] in CHECK_OPTIONS for w in shlex.split(command))


def run_one(command, root, build, scratch, env):
    text = rewrite(command, build, scratch)
    print("readme: " + text, flush=True)
    if is_live(command):
        process = subprocess.Popen(["bash", "-c", "exec " + text], cwd=root, env=env)
        try:
            process.wait(LIVE_SECONDS)
            print("readme: a session meant to run until closed ended by itself (exit {})".format(process.returncode))
            return 1
        except subprocess.TimeoutExpired:
            pass
        process.send_signal(signal.SIGTERM)
        try:
            code = process.wait(QUIT_BOUND_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
            print("readme: still running {} s after SIGTERM".format(QUIT_BOUND_SECONDS))
            return 1
        return code
    return subprocess.run(["bash", "-c", text], cwd=root, env=env, timeout=COMMAND_BOUND_SECONDS).returncode


def run(number, readme, root, build):
    listed = commands(readme)
    command = listed[number]
    if command.startswith(RUN_ELSEWHERE):
        print("readme: '{}' is run by scripts/test".format(command))
        return 0
    programs = re.findall(r"build/release/((?:app|bench)/\S+)", command)
    missing = [p for p in programs if not os.path.exists(os.path.join(build, p))]
    if missing:
        print("readme: not built in {}: {}".format(build, ", ".join(missing)))
        return SKIP
    with tempfile.TemporaryDirectory(prefix="orvik-readme-") as scratch:
        os.mkdir(os.path.join(scratch, "data"))
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ORVIK_DATA_DIR=os.path.join(scratch, "data"),
                   HOME=os.path.join(scratch, "home"))
        # What it reads, made first by the commands that write it.
        chain, wanted = [], files_read(command)
        for earlier in reversed(listed[:number]):
            made = [f for f in files_written(earlier) if f in wanted]
            if made:
                chain.insert(0, earlier)
                wanted = [f for f in wanted if f not in made] + files_read(earlier)
        if wanted:
            print("readme: no command before it writes " + ", ".join(wanted))
            return 1
        if SAVE_FOLDER in command:
            # A save to show: the simulator's start makes one.
            chain.insert(0, "build/release/app/orvik-sim --frames 1 > " + os.path.join(scratch, "start.json"))
        for step in chain + [command]:
            code = run_one(step, root, build, scratch, env)
            if code != 0:
                print("readme: exit code {} from: {}".format(code, step))
                return 1
    return 0


def main():
    if sys.argv[1] == "--list":
        for number, command in enumerate(commands(sys.argv[2])):
            print(number, test_name(number, command))
        return 0
    if sys.argv[1] == "--run":
        return run(int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
