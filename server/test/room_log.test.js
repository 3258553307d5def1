// ROOM_LOG=1: a line for each seat change and each message a player sent, refusals named.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { goodShot, refusalOf, seatedPair, startServer } from "./support.js";

let server;
before(async () => (server = await startServer({ ROOM_LOG: "1" })));
after(() => server.stop());

const logged = () =>
  server.output().split("\n").filter((l) => l.startsWith("{")).map((l) => JSON.parse(l));

test("the log shows who sat down, what each sent and what was refused, in order", async () => {
  const [one, two] = await seatedPair(server.url);
  await refusalOf(two, "shot", goodShot(1, { dirY: 1 }));
  one.send("shot", goodShot(1));
  await two.next("shot");
  await one.leave();
  await two.next("matchOver");
  const room = one.room.roomId;
  const events = logged().filter((e) => e.room === room)
    .map(({ event, seat, type, turn, refused, winner, reason }) =>
      ({ event, seat, type, turn, refused, winner, reason }));
  assert.deepEqual(JSON.parse(JSON.stringify(events)), [
    { event: "join", seat: 1 },
    { event: "join", seat: 2 },
    { event: "message", seat: 2, type: "shot", turn: 1, refused: "not-your-turn" },
    { event: "message", seat: 1, type: "shot", turn: 1 },
    { event: "over", winner: 2, reason: "left", turn: 1 },
  ]);
  await two.leave();
});

test("without ROOM_LOG the server prints only that it listens", async () => {
  const quiet = await startServer();
  try {
    const [one, two] = await seatedPair(quiet.url);
    await refusalOf(two, "shot", goodShot(1));
    await Promise.all([one.leave(), two.leave()]);
    assert.match(quiet.output(), /^listening on [\d.]+:\d+\n$/);
  } finally {
    await quiet.stop();
  }
});
