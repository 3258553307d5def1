// The referee's numbers: board limits from the match scenes, the clocks and the message limits.
// They live in rules.json so that tests (and operators) can swap in another file via RULES_FILE.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

export const defaultRulesPath = fileURLToPath(new URL("../rules.json", import.meta.url));

const required = {
  geometry: ["baseLine", "sliderReach", "minPull", "maxPull", "inRangeForce", "beyondRangeForce",
    "characterCount"],
  clock: ["turnSeconds", "graceSeconds", "handoverSeconds", "settleSeconds", "resyncSeconds",
    "reconnectSeconds"],
  limits: ["nameLength", "buildKeyLength", "snapshotBytes", "messagesPerSecond", "messageBurst",
    "floodDisconnectPerSecond"],
};

export function loadRules(path = process.env.RULES_FILE || defaultRulesPath) {
  const rules = JSON.parse(readFileSync(path, "utf8"));
  for (const [group, keys] of Object.entries(required)) {
    for (const key of keys) {
      const value = rules[group]?.[key];
      if (typeof value !== "number" || !Number.isFinite(value) || value < 0) {
        throw new Error(`${path}: ${group}.${key} must be a non-negative number`);
      }
    }
  }
  if (rules.geometry.minPull >= rules.geometry.maxPull) {
    throw new Error(`${path}: geometry.minPull must be below geometry.maxPull`);
  }
  return rules;
}
