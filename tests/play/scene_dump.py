"""Reads a --dump file: every object of the scene and the field of a named object's component."""
import json


class SceneDump:
    def __init__(self, path):
        self.roots = json.load(open(path))["objects"]
        self.objects = [o for root in self.roots for o in self._walk(root)]

    def _walk(self, o):
        yield o
        for child in o.get("children", []):
            yield from self._walk(child)

    def levels(self):
        return [o["name"] for o in self.roots if o["name"].startswith("Level") and o["name"] != "LevelManager"]

    def field(self, name, type_, key):
        for o in self.objects:
            if o["name"] == name:
                for c in o.get("components", []):
                    if c["type"] == type_:
                        return c.get(key)
