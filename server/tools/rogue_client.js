// A player that breaks the rules, beside a real game in the same room: it takes seat 2 in the
// game's private room, shoots out of turn and for the other seat, then in its own turn sends
// impossible shots, each of which must come back refused with its reason and never reach the
// game; then one good shot (relayed to both), and it leaves, a forfeit.
//
//   node tools/rogue_client.js --server ws://127.0.0.1:2567 --join CODE --build-key KEY
// Prints one line per check and "rogue: all refused as they should be" at the end; exit 0 then.
import { parseArgs } from "node:util";
import { Client } from "@colyseus/sdk";

const { values } = parseArgs({
  options: {
    server: { type: "string" },
    join: { type: "string" },
    "build-key": { type: "string" },
    "time-limit": { type: "string", default: "240" },
  },
});

const shot = (turn, overrides = {}) => ({
  turn, x: 0.1, dirX: 0, dirY: 1, dirZ: 0, pull: 0.6, force: 15, ...overrides,
});

// Sent in its own turn: each is impossible in one way, with the reason the room must give.
const IMPOSSIBLE = [
  ["placement not a number", (t) => shot(t, { x: NaN }), "not-finite:x"],
  ["placement off the base line", (t) => shot(t, { x: 0.95 }), "placement-off-base-line"],
  ["infinite pull", (t) => shot(t, { pull: Infinity }), "not-finite:pull"],
  ["pull past full power", (t) => shot(t, { pull: 1.4 }), "pull-out-of-range"],
  ["pull inside the dead zone", (t) => shot(t, { pull: 0.1 }), "pull-out-of-range"],
  ["direction not a unit vector", (t) => shot(t, { dirX: 0.5, dirY: 0.5 }), "direction-not-unit"],
  ["full-power force below full pull", (t) => shot(t, { force: 20 }), "force-does-not-match-pull"],
  ["a force of its own", (t) => shot(t, { force: 1000 }), "force-does-not-match-pull"],
  ["turn as text", (t) => shot(t, { turn: String(t) }), "not-an-integer:turn"],
  ["a missing field", (t) => { const s = shot(t); delete s.pull; return s; }, "missing-field:pull"],
  ["a shot of another turn", (t) => shot(t + 1), "stale-turn"],
  ["a settle report with no shot", (t) => ({ turn: t, hash: "0123456789abcdef", next: 1, winner: 2 }),
    "not-settling", "settled"],
  ["a message type of its own", () => ({ winner: 2 }), "unknown-type", "iWin"],
];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const inbox = [];
const waiters = [];
let failures = 0;

function next(type, where = () => true, timeoutMs = 90000) {
  const found = inbox.findIndex((m) => m.type === type && where(m.message));
  if (found >= 0) return Promise.resolve(inbox.splice(found, 1)[0].message);
  return new Promise((resolve, reject) => {
    const waiter = { type, where, resolve };
    waiter.timer = setTimeout(() => {
      waiters.splice(waiters.indexOf(waiter), 1);
      reject(new Error(`no "${type}" within ${timeoutMs} ms`));
    }, timeoutMs);
    waiters.push(waiter);
  });
}

function receive(type, message) {
  const waiter = waiters.find((w) => w.type === type && w.where(message));
  if (!waiter) {
    inbox.push({ type, message });
    return;
  }
  clearTimeout(waiter.timer);
  waiters.splice(waiters.indexOf(waiter), 1);
  waiter.resolve(message);
}

function check(what, got, expected) {
  const ok = got === expected;
  if (!ok) failures += 1;
  console.log(`${ok ? "ok" : "WRONG"}: ${what}: ${got}${ok ? "" : ` (expected ${expected})`}`);
}

/** Sends a message and checks the refusal it earns. */
async function expectRefusal(room, what, type, message, reason) {
  await sleep(150); // under the room's message rate: a flood refusal is not what is checked here
  room.send(type, message);
  const refusal = await next("refused", () => true, 5000).catch(() => ({ reason: "no refusal" }));
  check(what, refusal.reason, reason);
}

/** Reports each settle with a hash that cannot match: the game's board is authoritative then. */
async function settleEachShotUntilOurTurn(room) {
  for (;;) {
    const turn = await next("turn");
    if (turn.seat === 2) return turn;
    const relayed = await next("shot", (m) => m.turn === turn.turn);
    room.send("settled", { turn: relayed.turn, hash: "ffffffffffffffff", next: 2, winner: 0 });
  }
}

async function main() {
  const limit = setTimeout(() => {
    console.error("rogue: out of time");
    process.exit(3);
  }, Number(values["time-limit"]) * 1000);
  const room = await new Client(values.server).joinById(values.join, {
    buildKey: values["build-key"], name: "Rogue\u202e\u0007player",
  });
  room.reconnection.enabled = false;
  room.onMessage("*", receive);
  const welcome = await next("welcome");
  const start = await next("start");
  console.log(`rogue: seat ${welcome.seat}, facing ${start.players.find((p) => p.seat === 1)?.name}`);

  const first = await next("turn");
  await expectRefusal(room, "a shot in the other side's turn", "shot", shot(first.turn), "not-your-turn");
  await expectRefusal(room, "a shot that names the other seat", "shot",
    { ...shot(first.turn), seat: 1 }, "unknown-field:seat");
  inbox.unshift({ type: "turn", message: first });

  const own = await settleEachShotUntilOurTurn(room);
  for (const [what, make, reason, type = "shot"] of IMPOSSIBLE) {
    await expectRefusal(room, what, type, make(own.turn), reason);
  }
  const leaked = inbox.filter((m) => m.type === "shot");
  check("no refused shot was relayed", leaked.length === 0 ? "none relayed" : "relayed", "none relayed");

  room.send("shot", shot(own.turn));
  const relayed = await next("shot", (m) => m.turn === own.turn, 5000).catch(() => null);
  check("a good shot in its own turn is relayed", relayed ? "relayed" : "not relayed", "relayed");
  await expectRefusal(room, "a second shot in the same turn", "shot", shot(own.turn), "not-aiming");
  await room.leave(true);
  clearTimeout(limit);
  if (failures > 0) {
    console.log(`rogue: ${failures} check(s) went wrong`);
    process.exit(1);
  }
  console.log("rogue: all refused as they should be");
  process.exit(0); // the SDK's own timers would keep it alive a while
}

main().catch((error) => {
  console.error(`rogue: ${error.message}`);
  process.exit(2);
});
