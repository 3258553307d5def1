// How two players find each other: quick match by build key, private rooms by code, profiles,
// and two server processes that share their rooms through one Redis.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { Client } from "@colyseus/sdk";
import { BUILD_KEY, Player, freePort, startRedis, startServer } from "./support.js";
import { CODE_ALPHABET, CODE_LENGTH } from "../src/room_code.js";

const codePattern = new RegExp(`^[${CODE_ALPHABET}]{${CODE_LENGTH}}$`);
const leaveAll = (players) => Promise.all(players.map((p) => p.leave()));

/** The reason a join was turned down, or null when it went through. */
async function joinRefusal(join) {
  try {
    const player = await join();
    await player.leave();
    return null;
  } catch (error) {
    return error.message;
  }
}

describe("one server", () => {
  let server;
  before(async () => (server = await startServer()));
  after(() => server.stop());

  test("quick match seats two players of one build and keeps other builds apart", async () => {
    const one = await Player.quick(server.url, { name: "One" });
    const other = await Player.quick(server.url, { buildKey: "other-build/bullet-3.25/glibc-2.36" });
    const two = await Player.quick(server.url, { name: "Two", character: 4 });
    assert.equal(one.room.roomId, two.room.roomId);
    assert.notEqual(other.room.roomId, one.room.roomId);
    const start = await one.next("start");
    assert.deepEqual(start.players, [
      { seat: 1, name: "One", character: 0 },
      { seat: 2, name: "Two", character: 4 },
    ]);
    assert.ok(Number.isInteger(start.seed));
    assert.deepEqual(await two.next("start"), start);
    assert.deepEqual(await two.next("turn"), { turn: 1, seat: 1, timeLeftMs: 23000 });
    assert.equal(other.received("start").length, 0);
    await leaveAll([one, two, other]);
  });

  test("a private room has a short code, stays out of quick match, and takes one guest", async () => {
    const host = await Player.create(server.url, { name: "Host" });
    const { code, seat } = await host.next("welcome");
    assert.match(code, codePattern);
    assert.equal(seat, 1);
    assert.equal(host.room.roomId, code);

    const stranger = await Player.quick(server.url);
    assert.notEqual(stranger.room.roomId, code);
    assert.match(await joinRefusal(() => Player.join(server.url, code, { buildKey: "old-build" })),
      /build-mismatch/);

    const guest = await Player.join(server.url, code, { name: "Guest\u0000\u001b[31m" });
    const start = await guest.next("start");
    assert.deepEqual(start.players.map((p) => p.name), ["Host", "Guest[31m"]);
    assert.notEqual(await joinRefusal(() => Player.join(server.url, code)), null, "a third is refused");
    assert.notEqual(await joinRefusal(() => Player.join(server.url, "QQQQQ")), null);
    await leaveAll([host, guest, stranger]);
  });

  test("a join without a sound build key is refused", async () => {
    for (const buildKey of [undefined, "", "has space", "x".repeat(200), 7]) {
      const refusal = await joinRefusal(async () =>
        new Player(await new Client(server.url).joinOrCreate("match", { buildKey })));
      assert.match(String(refusal), /bad-build-key/, JSON.stringify(buildKey));
    }
  });

  test("names are cleaned and cut before the other side sees them", async () => {
    const one = await Player.quick(server.url, { name: "\u0007Ab\ncdefghijklmnopqrstuvwxyz", character: 99 });
    const two = await Player.quick(server.url, { name: "\u202Eevil" });
    const start = await two.next("start");
    assert.deepEqual(start.players, [
      { seat: 1, name: "Abcdefghijklmnop", character: 0 },
      { seat: 2, name: "evil", character: 0 },
    ]);
    await leaveAll([one, two]);
  });
});

describe("two server processes sharing one Redis", () => {
  let redis;
  let servers = [];
  before(async () => {
    redis = await startRedis();
    for (const _ of [1, 2]) {
      const port = await freePort();
      servers.push(await startServer({
        REDIS_URL: redis.url, PORT: String(port), PUBLIC_ADDRESS: `127.0.0.1:${port}`,
      }));
    }
  });
  after(async () => {
    await Promise.all(servers.map((s) => s.stop()));
    await redis.stop();
  });

  test("a room created through one is joined through the other", async () => {
    const [a, b] = servers;
    const host = await Player.create(a.url, { name: "OnA" });
    const { code } = await host.next("welcome");
    const guest = await Player.join(b.url, code, { name: "ViaB" });
    const [startA, startB] = await Promise.all([host.next("start"), guest.next("start")]);
    assert.deepEqual(startA, startB);
    assert.deepEqual(startB.players.map((p) => p.name), ["OnA", "ViaB"]);
    guest.send("shot", { turn: 1, x: 0, dirX: 0, dirY: -1, dirZ: 0, pull: 0.5, force: 15 });
    assert.equal((await guest.next("refused")).reason, "not-your-turn");
    await leaveAll([host, guest]);
  });

  test("quick match finds a room that lives on the other process", async () => {
    const [a, b] = servers;
    const one = await Player.quick(a.url);
    const two = await Player.quick(b.url);
    assert.equal(one.room.roomId, two.room.roomId);
    await Promise.all([one.next("start"), two.next("start")]);
    await leaveAll([one, two]);
  });
});
