# SPDX-License-Identifier: MIT
"""The interface's texts, as texts/catalogue.json has them: what the tests look for on screen."""
import json
from pathlib import Path

_CATALOGUE = Path(__file__).resolve().parent.parent / "texts" / "catalogue.json"

TEXTS = {key: entry["text"] for key, entry in json.loads(_CATALOGUE.read_text("utf-8")).items()}
