// The referee through a running server: who may shoot, what a shot may hold, and the settle.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { goodShot, refusalOf, rulesWithClock, seatedPair, shippedRules, startServer } from "./support.js";

const rules = shippedRules();
const HASH_A = "00112233445566aa";
const HASH_B = "00112233445566bb";
const report = (turn, hash, next, winner = 0) => ({ turn, hash, next, winner });

/** Seat 1 shoots turn 1 and both sides see the shot. */
async function shotInFlight(url) {
  const pair = await seatedPair(url);
  pair[0].send("shot", goodShot(1));
  await Promise.all(pair.map((p) => p.next("shot")));
  return pair;
}

const leaveAll = (players) => Promise.all(players.map((p) => p.leave()));

let server;
before(async () => (server = await startServer()));
after(() => server.stop());

describe("shots", () => {
  test("an impossible shot is refused and never reaches the other side", async () => {
    const [one, two] = await seatedPair(server.url);
    const impossible = [
      [{ x: Number.NaN }, "not-finite:x"],
      [{ pull: Infinity }, "not-finite:pull"],
      [{ x: rules.geometry.sliderReach + 0.2 }, "placement-off-base-line"],
      [{ pull: rules.geometry.minPull }, "pull-out-of-range"],
      [{ pull: rules.geometry.maxPull * 3 }, "pull-out-of-range"],
      [{ force: rules.geometry.beyondRangeForce }, "force-does-not-match-pull"],
      [{ turn: 7 }, "stale-turn"],
    ];
    for (const [change, reason] of impossible) {
      const refusal = await refusalOf(one, "shot", goodShot(1, change));
      assert.deepEqual(refusal, { type: "shot", reason, turn: 1 }, JSON.stringify(change));
    }
    one.send("shot", goodShot(1, { x: -0.3 }));
    const relayed = await two.next("shot");
    assert.deepEqual(relayed, { ...goodShot(1, { x: -0.3 }), seat: 1 });
    assert.equal(two.received("shot").length, 1, "only the good shot was relayed");
    await leaveAll([one, two]);
  });

  test("only the side to move shoots, once a turn, and never for the other seat", async () => {
    const [one, two] = await seatedPair(server.url);
    assert.equal((await refusalOf(two, "shot", goodShot(1))).reason, "not-your-turn");
    assert.equal((await refusalOf(two, "shot", { ...goodShot(1), seat: 1 })).reason,
      "unknown-field:seat");
    one.send("shot", goodShot(1));
    await Promise.all([one.next("shot"), two.next("shot")]);
    assert.equal((await refusalOf(one, "shot", goodShot(1))).reason, "not-aiming");
    assert.equal(two.received("shot").length, 1);
    await leaveAll([one, two]);
  });

  test("unknown message types are refused, and so is a flood", async () => {
    const [one, two] = await seatedPair(server.url);
    assert.equal((await refusalOf(one, "teleport", { x: 1 })).reason, "unknown-type");
    const from = one.inbox.length;
    for (let i = 0; i < rules.limits.messageBurst + 20; i++) one.send("teleport", { i });
    await one.next("refused", { from, where: (m) => m.reason === "flood" });
    const answered = one.inbox.slice(from).filter((m) => m.type === "refused");
    assert.ok(answered.length <= rules.limits.messageBurst + 3,
      `${answered.length} answers to a flood: refusing must not echo every message`);
    assert.equal(one.room.connection.isOpen, true, "a flood is refused, not a reason to drop");
    await leaveAll([one, two]);
  });
});

describe("settle", () => {
  test("matching hashes hand the turn to the side both name", async () => {
    const [one, two] = await shotInFlight(server.url);
    one.send("settled", report(1, HASH_A, 1));
    two.send("settled", report(1, HASH_A, 1));
    const turns = await Promise.all([one, two].map((p) => p.next("turn", { where: (m) => m.turn === 2 })));
    for (const turn of turns) assert.equal(turn.seat, 1, "the shooter pocketed its own and goes again");
    assert.equal(one.received("resync").length, 0);
    assert.equal((await refusalOf(two, "settled", report(1, HASH_A, 1))).reason, "not-settling");
    await leaveAll([one, two]);
  });

  test("a mismatch asks the shooter for a snapshot and relays it to the other side alone", async () => {
    const [one, two] = await shotInFlight(server.url);
    one.send("settled", report(1, HASH_A, 2));
    assert.equal((await refusalOf(one, "settled", report(1, HASH_A, 2))).reason, "already-reported");
    two.send("settled", report(1, HASH_B, 1));
    assert.deepEqual(await two.next("resync"), { turn: 1, shooter: 1 });
    const data = new Uint8Array([1, 2, 3, 250]);
    assert.equal((await refusalOf(two, "snapshot", { turn: 1, hash: HASH_B, data })).reason,
      "not-the-shooter");
    const tooBig = new Uint8Array(rules.limits.snapshotBytes + 1);
    assert.equal((await refusalOf(one, "snapshot", { turn: 1, hash: HASH_A, data: tooBig })).reason,
      "snapshot-size");
    one.send("snapshot", { turn: 1, hash: HASH_A, data });
    const relayed = await two.next("snapshot");
    assert.deepEqual([...relayed.data], [...data]);
    assert.equal(relayed.hash, HASH_A);
    const next = await two.next("turn", { where: (m) => m.turn === 2 });
    assert.equal(next.seat, 2, "the shooter's report decides");
    await one.next("turn", { where: (m) => m.turn === 2 });
    assert.equal(one.received("snapshot").length, 0, "the shooter keeps its own board");
    await leaveAll([one, two]);
  });

  test("a frame larger than any message may be closes that connection", async () => {
    const [one, two] = await shotInFlight(server.url);
    const left = new Promise((resolve) => one.room.onLeave(resolve));
    one.send("snapshot", { turn: 1, hash: HASH_A, data: new Uint8Array(4 * rules.limits.snapshotBytes) });
    assert.equal(await left, 1009);
    await leaveAll([two]);
  });

  test("when both name a winner the match is over", async () => {
    const [one, two] = await shotInFlight(server.url);
    one.send("settled", report(1, HASH_A, 2, 1));
    two.send("settled", report(1, HASH_A, 2, 1));
    for (const p of [one, two]) {
      assert.deepEqual(await p.next("matchOver"), { winner: 1, reason: "won", turn: 1, resyncs: 0 });
    }
    await leaveAll([one, two]);
  });
});

test("a turn left untouched times out and passes to the other side", async () => {
  const quick = await startServer({
    RULES_FILE: rulesWithClock({ turnSeconds: 0.3, graceSeconds: 0.1, handoverSeconds: 0 }),
  });
  try {
    const [one, two] = await seatedPair(quick.url);
    assert.deepEqual(await two.next("timeout"), { turn: 1, seat: 1 });
    assert.deepEqual(await two.next("turn", { where: (m) => m.turn === 2 }),
      { turn: 2, seat: 2, timeLeftMs: 400 });
    assert.equal((await refusalOf(one, "shot", goodShot(1))).reason, "not-your-turn");
    await leaveAll([one, two]);
  } finally {
    await quick.stop();
  }
});

test("a side that owes its settle report or the snapshot and stays silent loses", async () => {
  const quick = await startServer({ RULES_FILE: rulesWithClock({ settleSeconds: 0.3, resyncSeconds: 0.3 }) });
  try {
    const [one, two] = await shotInFlight(quick.url);
    two.send("settled", report(1, HASH_A, 1));
    assert.deepEqual(await two.next("matchOver"), { winner: 2, reason: "stalled", turn: 1, resyncs: 0 });

    const [three, four] = await shotInFlight(quick.url);
    three.send("settled", report(1, HASH_A, 2));
    four.send("settled", report(1, HASH_B, 2));
    await four.next("resync");
    assert.deepEqual(await four.next("matchOver"), { winner: 2, reason: "stalled", turn: 1, resyncs: 1 });
    await leaveAll([one, two, three, four]);
  } finally {
    await quick.stop();
  }
});
