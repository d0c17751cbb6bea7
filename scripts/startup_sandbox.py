"""What scripts/startup-timing and scripts/startup-functions share: one virtual X display for the
whole script (Qt Quick's hardware renderer on Mesa), and fresh folders for each start of the
application, its window at the bare window's size."""
import os
import subprocess
import sys

WIDTH, HEIGHT = 1280, 820


def run_on_virtual_display(script, marker):
    """Runs the script again under xvfb-run unless it already runs there (marker names the
    environment variable that says so); returns only when it already does."""
    if os.environ.get(marker) == os.environ.get("DISPLAY", "none"):
        return
    command = ["xvfb-run", "-a", "-s", f"-screen 0 {WIDTH + 100}x{HEIGHT + 100}x24", "bash", "-c",
               f'{marker}="$DISPLAY" exec "$@"', "bash", sys.executable, os.path.realpath(script)] + sys.argv[1:]
    sys.exit(subprocess.call(command))


def start_environment(sandbox, cache, is_app=True):
    """The environment of one start with fresh configuration and data folders in sandbox; the
    programs write their frame times to sandbox/trace."""
    if is_app:
        os.makedirs(f"{sandbox}/config/Quorvalin")
        with open(f"{sandbox}/config/Quorvalin/preferences.json", "w") as preferences:
            preferences.write('{"format":1,"values":{"QuorvalinMainWindow":{"text":"0 0 %d %d"}}}' % (WIDTH, HEIGHT))
    return dict(os.environ, XDG_CONFIG_HOME=f"{sandbox}/config", XDG_DATA_HOME=f"{sandbox}/data",
                XDG_CACHE_HOME=cache, QT_QUICK_BACKEND="rhi", QUORVALIN_STARTUP_TRACE=f"{sandbox}/trace")
