// A client built from PROTOCOL.md alone: fetch for the seat, a bare WebSocket for the room and
// msgpack for the messages. If this passes, the page says enough to write the game's client.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { FLOAT32_OPTIONS, Packr, unpackMultiple } from "msgpackr";
import { BUILD_KEY, startServer } from "./support.js";

const JOIN_ROOM = 10, ROOM_DATA = 13, LEAVE_ROOM = 12;
const float32Packr = new Packr({ useFloat32: FLOAT32_OPTIONS.ALWAYS });

/** POST /matchmake/METHOD/TARGET; returns the status and the JSON answer. */
async function matchmake(httpBase, method, target, body) {
  const response = await fetch(`${httpBase}/matchmake/${method}/${target}`, {
    method: "POST",
    headers: { "Content-Type": "application/json", Accept: "application/json" },
    body: JSON.stringify(body),
  });
  return { status: response.status, body: await response.json() };
}

/** One room connection speaking the frames of section 2. */
class WireClient {
  static async connect(wsBase, seat, reconnectionToken) {
    const query = `sessionId=${seat.sessionId}` +
      (reconnectionToken ? `&reconnectionToken=${reconnectionToken}` : "");
    const client = new WireClient(new WebSocket(`${wsBase}/${seat.processId}/${seat.roomId}?${query}`));
    await client.joined;
    return client;
  }

  constructor(ws) {
    this.ws = ws;
    this.ws.binaryType = "arraybuffer";
    this.messages = [];
    this.waiters = [];
    this.joined = new Promise((resolve, reject) => {
      this.ws.onerror = () => reject(new Error("websocket error"));
      this.ws.onmessage = (event) => {
        const frame = Buffer.from(event.data);
        if (frame[0] === JOIN_ROOM) {
          const n = frame[1];
          this.token = frame.subarray(2, 2 + n).toString("utf8");
          const m = frame[2 + n];
          this.serializer = frame.subarray(3 + n, 3 + n + m).toString("utf8");
          this.ws.send(Uint8Array.of(JOIN_ROOM));
          resolve();
        } else if (frame[0] === ROOM_DATA) {
          const [type, message] = unpackMultiple(frame.subarray(1));
          this.messages.push({ type, message });
          for (const w of [...this.waiters]) if (w.type === type) w.resolve(message);
          this.waiters = this.waiters.filter((w) => w.type !== type);
        }
      };
    });
  }

  send(type, message, packr = float32Packr) {
    this.ws.send(Buffer.concat([Uint8Array.of(ROOM_DATA), packr.pack(type), packr.pack(message)]));
  }

  next(type) {
    const seen = this.messages.find((m) => m.type === type);
    if (seen) {
      this.messages.splice(this.messages.indexOf(seen), 1);
      return Promise.resolve(seen.message);
    }
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no "${type}"; got ${JSON.stringify(this.messages)}`)), 5000);
      this.waiters.push({ type, resolve: (m) => (clearTimeout(timer), resolve(m)) });
    });
  }

  drop() {
    const closed = new Promise((resolve) => (this.ws.onclose = resolve));
    this.ws.close(); // 1000 or 1005: not a consented leave, so a drop
    return closed;
  }

  leave() {
    if (this.ws.readyState === WebSocket.OPEN) this.ws.send(Uint8Array.of(LEAVE_ROOM));
  }
}

let server, httpBase;
before(async () => {
  server = await startServer();
  httpBase = server.url.replace(/^ws/, "http");
});
after(() => server.stop());

test("seat, join, shot and reconnect as the protocol page tells them", async () => {
  const first = await matchmake(httpBase, "joinOrCreate", "match", { buildKey: BUILD_KEY, name: "Wire" });
  assert.equal(first.status, 200);
  const one = await WireClient.connect(server.url, first.body);
  assert.equal(one.serializer, "none");
  assert.equal((await one.next("welcome")).seat, 1);

  const refused = await matchmake(httpBase, "joinOrCreate", "match", { name: "NoKey" });
  assert.deepEqual(refused, { status: 400, body: { code: 400, error: "bad-build-key" } });
  assert.notEqual((await matchmake(httpBase, "joinById", "QQQQQ", { buildKey: BUILD_KEY })).status, 200);

  const second = await matchmake(httpBase, "joinOrCreate", "match", { buildKey: BUILD_KEY });
  assert.equal(second.body.roomId, first.body.roomId, "the refused request held no seat");
  const two = await WireClient.connect(server.url, second.body);
  assert.equal((await two.next("start")).players[1].name, "Player");
  assert.deepEqual(await two.next("turn"), { turn: 1, seat: 1, timeLeftMs: 23000 });

  const shot = { turn: 1, x: Math.fround(-0.123), dirX: Math.fround(0.28), dirY: Math.fround(-0.96),
    dirZ: 0, pull: Math.fround(0.5021), force: 15 };
  one.send("shot", shot);
  const relayed = await two.next("shot");
  for (const key of ["x", "dirX", "dirY", "dirZ", "pull"]) {
    assert.equal(Math.fround(relayed[key]), shot[key], `${key} arrives as the float32 it left`);
  }

  await two.drop();
  assert.equal((await one.next("paused")).seat, 2);
  const back = await matchmake(httpBase, "reconnect", first.body.roomId, { reconnectionToken: two.token });
  assert.equal(back.status, 200);
  const again = await WireClient.connect(server.url, back.body, two.token);
  assert.ok(again.token && again.token !== two.token, "a reconnect hands out a fresh token");
  const state = await again.next("state");
  assert.equal(state.phase, "settling");
  assert.equal(state.shot.x, relayed.x, "the shot it may have missed comes with the state");
  assert.equal(state.reported, false);
  assert.deepEqual(await one.next("resumed"), { seat: 2 });

  again.leave();
  assert.deepEqual(await one.next("matchOver"), { winner: 1, reason: "left", turn: 1, resyncs: 0 });
  one.leave();
});
