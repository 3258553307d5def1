// The delay proxy the network figures run through: late but in order, and its cuts and freezes
// do to a connection what they say.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import net from "node:net";
import { startProxy } from "../tools/delay_proxy.js";

let echo;
before(async () => {
  echo = net.createServer((socket) => {
    socket.on("data", (chunk) => socket.write(chunk));
    socket.on("error", () => {});
  });
  await new Promise((resolve) => echo.listen(0, "127.0.0.1", resolve));
});
after(() => echo.close());

const target = () => `127.0.0.1:${echo.address().port}`;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function connect(port) {
  const socket = net.connect({ host: "127.0.0.1", port });
  socket.received = "";
  socket.setEncoding("utf8");
  socket.on("data", (chunk) => (socket.received += chunk));
  socket.ended = new Promise((resolve) => {
    socket.on("error", (error) => resolve(error.code));
    socket.on("close", () => resolve("closed"));
  });
  // A connection the proxy resets at once may end before it is seen to connect.
  return Promise.race([new Promise((resolve) => socket.once("connect", resolve)), socket.ended])
    .then(() => socket);
}

/** Runs `body` with a proxy to `to` (the echo server by default), closed afterwards. */
async function withProxy(options, body, to = target()) {
  const proxy = await startProxy({ target: to, ...options });
  try {
    await body(proxy);
  } finally {
    proxy.close();
  }
}

async function until(check, timeoutMs = 3000) {
  const end = Date.now() + timeoutMs;
  while (!check()) {
    if (Date.now() > end) return false;
    await sleep(5);
  }
  return true;
}

test("chunks come late, each by at least the shortest delay both ways, and never out of order", async () => {
  // A wide jitter against a short spacing: a proxy that gave each chunk its own timer would
  // deliver many of these out of order.
  await withProxy({ delayMs: 60, jitterMs: 50 }, async (proxy) => {
    const socket = await connect(proxy.port);
    const sent = [];
    const sentAt = performance.now();
    for (let i = 0; i < 200; i++) {
      sent.push(`<${i}>`);
      socket.write(`<${i}>`);
      if (i % 20 === 0) await sleep(2);
    }
    const whole = sent.join("");
    const firstSeen = until(() => socket.received.length > 0).then(() => performance.now());
    assert.ok(await until(() => socket.received.length >= whole.length), socket.received);
    assert.equal(socket.received, whole);
    assert.ok((await firstSeen) - sentAt >= 2 * 10 - 1, "the first echo came before two shortest delays");
    socket.destroy();
  });
});

test("an end of stream waits behind the data before it", async () => {
  const server = net.createServer((socket) => {
    socket.on("error", () => {});
    socket.end("last words");
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const proxy = await startProxy({ target: `127.0.0.1:${server.address().port}`, delayMs: 80 });
  try {
    const socket = await connect(proxy.port);
    assert.equal(await socket.ended, "closed");
    assert.equal(socket.received, "last words");
  } finally {
    proxy.close();
    server.close();
  }
});

test("cut resets the open connections and lets new ones through; down refuses them a while", async () => {
  await withProxy({}, async (proxy) => {
    const first = await connect(proxy.port);
    first.write("a");
    assert.ok(await until(() => first.received === "a"));
    proxy.cut();
    assert.equal(await first.ended, "ECONNRESET");

    const second = await connect(proxy.port);
    second.write("b");
    assert.ok(await until(() => second.received === "b"), "a new connection after a cut works");

    proxy.down(0.3);
    assert.equal(await second.ended, "ECONNRESET");
    const refused = await connect(proxy.port);
    assert.equal(await refused.ended, "ECONNRESET", "a connection while down is reset");
    await sleep(350);
    const later = await connect(proxy.port);
    later.write("c");
    assert.ok(await until(() => later.received === "c"), "connections work again after the down time");
    later.destroy();
  });
});

test("freeze holds every byte on open and new connections; thaw sends them on in order", async () => {
  await withProxy({}, async (proxy) => {
    const open = await connect(proxy.port);
    proxy.freeze();
    open.write("x1");
    const fresh = await connect(proxy.port);
    fresh.write("y1");
    await sleep(300);
    assert.equal(open.received, "", "a frozen connection answers nothing");
    assert.equal(fresh.received, "", "a connection made while frozen is accepted and answers nothing");
    open.write("x2");
    proxy.thaw();
    assert.ok(await until(() => open.received === "x1x2" && fresh.received === "y1"),
      `${open.received} ${fresh.received}`);
    open.destroy();
    fresh.destroy();
  });
});

test("the control port takes the commands a line each and names a wrong one", async () => {
  await withProxy({}, async (proxy) => {
    const victim = await connect(proxy.port);
    const control = await connect(proxy.controlPort);
    control.write("cut\nfly away\ndown x\n");
    assert.ok(await until(() => control.received.split("\n").length > 3), control.received);
    assert.deepEqual(control.received.split("\n").slice(0, 3),
      ["ok", "unknown command: fly away", "unknown command: down x"]);
    assert.equal(await victim.ended, "ECONNRESET");
    control.destroy();
  });
});
