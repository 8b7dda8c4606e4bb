#!/usr/bin/env python3
"""Starts the Orca screen reader for a test: with no speech server (what it
would say goes only into its debug log), its debug log written line by line,
and as a process of its own, which neither refuses to start beside another
Orca of this user nor is ended by another Orca's start.

usage: orca_null_speech.py PREFS_DIR DEBUG_LOG
"""
import builtins
import os
import sys
import types


def main():
    prefs, log = sys.argv[1], sys.argv[2]
    # No speech server: a socket nobody listens on, and no server started.
    os.environ["SPEECHD_ADDRESS"] = "unix_socket:" + os.path.join(prefs, "no-speech.sock")
    os.environ["SPEECHD_CMD"] = os.path.join(prefs, "no-speech-server")

    # Orca's own start script, as a module whose functions can be replaced.
    path = "/usr/bin/orca"
    program = types.ModuleType("orca_program")
    program.__file__ = path
    with builtins.open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), program.__dict__)
    # Other Orcas of this user are none of this test's business, and this one
    # keeps its own process name so that they leave it alone too.
    program.otherOrcas = lambda: []
    program.setProcessName = lambda name: False
    # The debug log line by line, so that the test reads what was said at once.
    program.open = lambda name, mode="r": builtins.open(name, mode, buffering=1)

    sys.argv = ["orca", "--user-prefs", prefs, "--debug-file", log]
    return program.main()


if __name__ == "__main__":
    sys.exit(main())
