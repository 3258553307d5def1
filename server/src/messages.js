// Checks every message a client may send, field by field: a message with a missing, extra or
// impossible field is refused whole, so nothing half-checked reaches the referee or the peer.

const isInt = (v) => Number.isInteger(v);
const isFiniteNumber = (v) => typeof v === "number" && Number.isFinite(v);
// Float32 values widened to doubles, and the client's own rounding, may sit a hair past a limit.
const EPS = 1e-4;

/** Returns the message's fields when each passes its check, or { error } naming the first fault. */
function checkFields(message, checks) {
  if (message === null || typeof message !== "object" || Array.isArray(message)) {
    return { error: "not-an-object" };
  }
  for (const key of Object.keys(message)) {
    if (!(key in checks)) return { error: `unknown-field:${key}` };
  }
  for (const [key, check] of Object.entries(checks)) {
    if (!(key in message)) return { error: `missing-field:${key}` };
    const fault = check(message[key]);
    if (fault) return { error: `${fault}:${key}` };
  }
  return { value: message };
}

const integer = (v) => (isInt(v) ? null : "not-an-integer");
const finite = (v) => (isFiniteNumber(v) ? null : "not-finite");
const hash = (v) => (typeof v === "string" && /^[0-9a-fA-F]{16}$/.test(v) ? null : "not-a-hash");
const seatOrNone = (v) => (v === 0 || v === 1 || v === 2 ? null : "not-a-seat");
const seat = (v) => (v === 1 || v === 2 ? null : "not-a-seat");

/** A shot as the side to move releases it: placement on its base line and the release. */
export function checkShot(message, geometry) {
  const fields = checkFields(message, {
    turn: integer, x: finite, dirX: finite, dirY: finite, dirZ: finite, pull: finite, force: finite,
  });
  if (fields.error) return fields;
  const shot = fields.value;
  const g = geometry;
  if (Math.abs(shot.x) > g.sliderReach + EPS) return { error: "placement-off-base-line" };
  const length = Math.hypot(shot.dirX, shot.dirY, shot.dirZ);
  if (Math.abs(length - 1) > 1e-3) return { error: "direction-not-unit" };
  if (shot.pull <= g.minPull || shot.pull > g.maxPull + EPS) return { error: "pull-out-of-range" };
  const atClamp = Math.abs(shot.pull - g.maxPull) <= EPS;
  const forceFits = shot.force === g.inRangeForce || (atClamp && shot.force === g.beyondRangeForce);
  if (!forceFits) return { error: "force-does-not-match-pull" };
  return { value: shot };
}

/** What a side saw when the board came to rest after a shot. */
export function checkSettled(message) {
  const fields = checkFields(message, { turn: integer, hash, next: seat, winner: seatOrNone });
  if (fields.error) return fields;
  return { value: { ...fields.value, hash: fields.value.hash.toLowerCase() } };
}

/** The shooter's board after a mismatch: opaque bytes the other side rebuilds from. */
export function checkSnapshot(message, limits) {
  const fields = checkFields(message, {
    turn: integer,
    hash,
    data: (v) => (v instanceof Uint8Array ? null : "not-bytes"),
  });
  if (fields.error) return fields;
  const size = fields.value.data.byteLength;
  if (size === 0 || size > limits.snapshotBytes) return { error: "snapshot-size" };
  return { value: { ...fields.value, hash: fields.value.hash.toLowerCase() } };
}

// Control characters, and the direction overrides that would let a name reorder the text after it.
const UNSHOWABLE = /[\p{Cc}\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/gu;

/** The name as the opponent will see it: no control characters, at most maxLength characters. */
export function cleanName(raw, maxLength) {
  if (typeof raw !== "string") return "Player";
  const shown = [...raw.replace(UNSHOWABLE, "").trim()];
  const cut = shown.slice(0, maxLength).join("").trim();
  return cut.length > 0 ? cut : "Player";
}

/** Join options: who the player is and which build it runs. Returns { value } or { error }. */
export function checkJoinOptions(options, rules) {
  const o = options ?? {};
  const key = o.buildKey;
  if (typeof key !== "string" || key.length === 0 || key.length > rules.limits.buildKeyLength ||
      !/^[\x21-\x7e]+$/.test(key)) {
    return { error: "bad-build-key" };
  }
  const character = isInt(o.character) && o.character >= 0 &&
    o.character < rules.geometry.characterCount ? o.character : 0;
  return { value: { buildKey: key, name: cleanName(o.name, rules.limits.nameLength), character } };
}
