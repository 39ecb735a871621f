#!/usr/bin/env python3
"""Prints the "UI" and "Game" records a host log holds, one a line: event action scene level."""
import json
import sys

for line in open(sys.argv[1], encoding="utf-8"):
    call = json.loads(line)
    if call["method"] != "track":
        continue
    record = json.loads(call["args"][0])
    data = record["data"]
    if record["eventName"] in ("UI", "Game"):
        action = data.get("ui_action", data.get("game_action"))
        print(record["eventName"], action, data.get("scene", ""), data.get("level_id", ""))
