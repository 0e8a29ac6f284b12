# Shared by the window tests: run a command on its own Xvfb display with Mesa's software renderer
# pinned to OpenGL 3.3, so any newer call fails here as it would on an old driver.
if ! command -v xvfb-run > /dev/null; then
  echo "xvfb-run is missing: run scripts/setup" >&2
  exit 1
fi

run_in_window() {
  # Parallel tests each start their own server; a random first display number keeps -a from racing.
  # A bare Xvfb has no desktop session bus: say so, or libdbus tries to launch one (and leaks).
  xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1920x1200x24 -nolisten tcp" \
    env LIBGL_ALWAYS_SOFTWARE=1 MESA_GL_VERSION_OVERRIDE=3.3 ALSOFT_DRIVERS=null \
    DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-disabled:}" "$@"
}

# The screenshot checker is built next to the game binary.
pixelcheck_next_to() {
  local checker
  checker="$(dirname "$1")/hunter_pixelcheck"
  if [ ! -x "$checker" ]; then
    echo "hunter_pixelcheck is not built next to $1" >&2
    exit 1
  fi
  echo "$checker"
}
