// The referee's limits must be the game's: read them back out of the scene sources.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { loadRules, defaultRulesPath } from "../src/rules.js";
import { checkShot, cleanName } from "../src/messages.js";

const source = (path) => readFileSync(fileURLToPath(new URL(`../../${path}`, import.meta.url)), "utf8");

function constant(text, name) {
  const m = new RegExp(`\\b${name}\\s*=\\s*([-\\d.]+)f?\\b`).exec(text);
  assert.ok(m, `${name} not found`);
  return Number(m[1]);
}

test("rules.json holds the match scenes' own limits", () => {
  const g = loadRules(defaultRulesPath).geometry;
  const geometry = source("assets/scenes/match_geometry.h");
  const striker = source("assets/scenes/striker_builder.cpp");
  const area = source("pieces/striker_area.h");
  assert.equal(g.baseLine, constant(geometry, "baseLine"));
  assert.equal(g.sliderReach, constant(geometry, "sliderReach"));
  assert.equal(g.minPull, constant(striker, "kDeadPull"));
  assert.equal(g.maxPull, constant(striker, "kFullPowerPull"));
  assert.equal(g.inRangeForce, constant(area, "inRangeForce"));
  assert.equal(g.beyondRangeForce, constant(area, "beyondRangeForce"));
  const characters = /defaultCharacters\(\)\s*\{\s*return numbered\("[^"]+",\s*(\d+)\)/
    .exec(source("home/match_assets.cpp"));
  assert.equal(g.characterCount, Number(characters[1]));
});

test("shots at the edges of the aiming range", () => {
  const g = loadRules(defaultRulesPath).geometry;
  const shot = (o) => ({ turn: 1, x: 0, dirX: 0.6, dirY: -0.8, dirZ: 0, pull: 0.5, force: 15, ...o });
  const cases = [
    [{}, null],
    [{ x: g.sliderReach }, null],
    [{ x: -g.sliderReach - 0.01 }, "placement-off-base-line"],
    [{ pull: g.minPull }, "pull-out-of-range"],
    [{ pull: g.minPull + 1e-6 }, null],
    [{ pull: g.maxPull, force: g.beyondRangeForce }, null],
    [{ pull: g.maxPull, force: g.inRangeForce }, null],
    [{ pull: g.maxPull - 0.1, force: g.beyondRangeForce }, "force-does-not-match-pull"],
    [{ pull: g.maxPull + 0.01 }, "pull-out-of-range"],
    [{ force: 16 }, "force-does-not-match-pull"],
    [{ dirX: 0.6, dirY: 0.6 }, "direction-not-unit"],
    [{ dirZ: Number.NaN }, "not-finite:dirZ"],
    [{ pull: Infinity }, "not-finite:pull"],
    [{ x: "0" }, "not-finite:x"],
    [{ turn: 1.5 }, "not-an-integer:turn"],
    [{ seat: 2 }, "unknown-field:seat"],
  ];
  for (const [change, expected] of cases) {
    const result = checkShot(shot(change), g);
    assert.equal(result.error ?? null, expected, JSON.stringify(change));
  }
  assert.equal(checkShot({ turn: 1 }, g).error, "missing-field:x");
  assert.equal(checkShot([1, 2], g).error, "not-an-object");
});

test("names lose control characters and are cut to sixteen characters", () => {
  const cases = [
    ["Alice", "Alice"],
    ["A\u0000li\u0007ce\n", "Alice"],
    ["\u202Eevil\u202C", "evil"],
    ["abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"],
    ["😀".repeat(20), "😀".repeat(16)],
    ["\u0001\u0002   ", "Player"],
    [42, "Player"],
  ];
  for (const [raw, shown] of cases) assert.equal(cleanName(raw, 16), shown, JSON.stringify(raw));
});
