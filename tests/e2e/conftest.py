import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

# The display that the real-window scenarios play on.
from player import display  # noqa: E402,F401
