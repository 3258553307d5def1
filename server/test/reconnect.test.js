// A dropped connection pauses the match; the token brings the player back to where it was, and
// a player that never comes back loses.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { fileURLToPath } from "node:url";
import { Client } from "@colyseus/sdk";
import { BUILD_KEY, Player, goodShot, refusalOf, rulesWithClock, startServer, stopChild } from "./support.js";

const RECONNECT_SECONDS = 2.5;
const playerScript = fileURLToPath(new URL("./fixtures/player.js", import.meta.url));

/** Seat 1 in a child process that the test may kill; seat 2 in this process. */
async function pairWithKillable(url) {
  const child = spawn(process.execPath, [playerScript, url, BUILD_KEY], { stdio: ["ignore", "pipe", "inherit"] });
  const lines = [];
  let buffered = "";
  const seen = new Promise((resolve) => {
    child.stdout.on("data", (chunk) => {
      buffered += chunk;
      const parts = buffered.split("\n");
      buffered = parts.pop();
      for (const line of parts) lines.push(JSON.parse(line));
      if (lines.some((l) => l.type === "token")) resolve();
    });
  });
  await seen;
  const two = await Player.quick(url, { name: "Stays" });
  const turn = await two.next("turn");
  return { child, two, turn, token: lines.find((l) => l.type === "token").message };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let server;
before(async () => (server = await startServer({
  RULES_FILE: rulesWithClock({ reconnectSeconds: RECONNECT_SECONDS }),
})));
after(() => server.stop());

test("a reconnect within the pause resumes the turn where it stood", async () => {
  const { child, two, turn, token } = await pairWithKillable(server.url);
  const turnAt = Date.now();
  await sleep(300);
  const killedAt = Date.now();
  await stopChild(child);
  assert.deepEqual(await two.next("paused"), { seat: 1, seconds: RECONNECT_SECONDS });
  assert.equal((await refusalOf(two, "shot", goodShot(1))).reason, "paused");
  await sleep(1200);

  const back = new Player(await new Client(server.url).reconnect(token));
  const state = await back.next("state");
  const leftAtKill = turn.timeLeftMs - (killedAt - turnAt);
  assert.equal(state.turn, 1);
  assert.equal(state.toMove, 1);
  assert.equal(state.phase, "aiming");
  assert.ok(Math.abs(state.timeLeftMs - leftAtKill) < 400,
    `the clock stood still while away: ${state.timeLeftMs} left, ${leftAtKill} at the drop`);
  assert.equal((await back.next("welcome")).seat, 1);
  assert.deepEqual(await two.next("resumed"), { seat: 1 });

  back.send("shot", goodShot(1));
  assert.equal((await two.next("shot")).seat, 1);
  await Promise.all([back.leave(), two.leave()]);
});

test("a player that does not come back in time loses to the one still there", async () => {
  const { child, two } = await pairWithKillable(server.url);
  await stopChild(child);
  await two.next("paused");
  const over = await two.next("matchOver", { timeoutMs: RECONNECT_SECONDS * 1000 + 3000 });
  assert.equal(over.winner, 2);
  assert.equal(over.reason, "abandoned");
  await two.leave();
});

test("a player that leaves on purpose hands the match to the other", async () => {
  const one = await Player.quick(server.url);
  const two = await Player.quick(server.url);
  await two.next("turn");
  await one.leave();
  assert.deepEqual(await two.next("matchOver"), { winner: 2, reason: "left", turn: 1, resyncs: 0 });
  assert.equal(two.received("paused").length, 0);
  await two.leave();
});
