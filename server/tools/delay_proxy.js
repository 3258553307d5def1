// A TCP proxy for trying the game over a slow or broken network. Each direction of each
// connection is a queue: every chunk waits its own random delay, but never overtakes the chunk
// before it, as on a real TCP path. A control port takes one command a line:
//   cut       resets every open connection (both ends see the TCP connection die)
//   down S    cuts, and resets every new connection for S seconds
//   freeze    stops forwarding and answering on every connection, open or new (a hung server)
//   thaw      forwards again what froze, and what came since
//
//   node tools/delay_proxy.js --target 127.0.0.1:2567 [--listen 0] [--delay-ms 150]
//       [--jitter-ms 50]
// Prints "proxy on HOST:PORT control PORT" once ready.
import net from "node:net";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

/** One direction of one connection: chunks leave in order, each no earlier than its own due. */
class DelayedPipe {
  #queue = [];
  #timer = null;
  #lastDue = 0;

  constructor(to, delayMs, jitterMs, random, frozen) {
    this.to = to;
    this.delayMs = delayMs;
    this.jitterMs = jitterMs;
    this.random = random;
    this.frozen = frozen;
  }

  push(chunk) {
    const wait = this.delayMs + (2 * this.random() - 1) * this.jitterMs;
    const due = Math.max(this.#lastDue, performance.now() + Math.max(0, wait));
    this.#lastDue = due;
    this.#queue.push({ due, chunk });
    this.#schedule();
  }

  /** An end of stream waits behind the data sent before it. */
  end() {
    this.push(null);
  }

  drain() {
    this.#timer = null;
    if (this.frozen()) return;
    const now = performance.now();
    while (this.#queue.length && this.#queue[0].due <= now) {
      const { chunk } = this.#queue.shift();
      if (this.to.destroyed) return;
      if (chunk === null) this.to.end();
      else this.to.write(chunk);
    }
    this.#schedule();
  }

  stop() {
    clearTimeout(this.#timer);
    this.#queue = [];
  }

  #schedule() {
    if (this.#timer || !this.#queue.length || this.frozen()) return;
    this.#timer = setTimeout(() => this.drain(), Math.max(0, this.#queue[0].due - performance.now()));
  }
}

/**
 * Starts a proxy to `target` ("host:port"). Resolves with its port and the commands of the
 * control port as functions.
 */
export async function startProxy({ target, listenHost = "127.0.0.1", listenPort = 0, delayMs = 0,
  jitterMs = 0, random = Math.random } = {}) {
  const [targetHost, targetPort] = splitAddress(target);
  const pairs = new Set();
  let frozen = false;
  let downUntil = 0;
  const isFrozen = () => frozen;

  // Half-open sockets: an end of stream is passed on behind the delayed data, not at once.
  const server = net.createServer({ allowHalfOpen: true }, (client) => {
    if (performance.now() < downUntil) {
      client.resetAndDestroy();
      return;
    }
    client.setNoDelay(true);
    const upstream = net.connect({ host: targetHost, port: targetPort, noDelay: true,
      allowHalfOpen: true });
    const up = new DelayedPipe(upstream, delayMs, jitterMs, random, isFrozen);
    const downPipe = new DelayedPipe(client, delayMs, jitterMs, random, isFrozen);
    const pair = { client, upstream, pipes: [up, downPipe] };
    pairs.add(pair);
    client.on("data", (chunk) => up.push(chunk));
    upstream.on("data", (chunk) => downPipe.push(chunk));
    client.on("end", () => up.end());
    upstream.on("end", () => downPipe.end());
    const drop = () => {
      if (!pairs.delete(pair)) return;
      for (const pipe of pair.pipes) pipe.stop();
      if (!client.destroyed) client.resetAndDestroy();
      if (!upstream.destroyed) upstream.resetAndDestroy();
    };
    pair.drop = drop;
    // A reset or error on one side reaches the other at once; a clean close after the data.
    client.on("error", drop);
    upstream.on("error", drop);
    const closeWhenBothDone = () => {
      if (client.destroyed && upstream.destroyed) pairs.delete(pair);
    };
    client.on("close", closeWhenBothDone);
    upstream.on("close", closeWhenBothDone);
  });

  const commands = {
    cut: () => {
      for (const pair of [...pairs]) pair.drop();
    },
    down: (seconds) => {
      downUntil = performance.now() + seconds * 1000;
      commands.cut();
    },
    freeze: () => {
      frozen = true;
    },
    thaw: () => {
      frozen = false;
      for (const pair of pairs) for (const pipe of pair.pipes) pipe.drain();
    },
    openConnections: () => pairs.size,
  };

  const control = net.createServer((socket) => {
    let buffered = "";
    socket.on("data", (chunk) => {
      buffered += chunk;
      const lines = buffered.split("\n");
      buffered = lines.pop();
      for (const line of lines) socket.write(`${runCommand(commands, line)}\n`);
    });
    socket.on("error", () => {});
  });

  await Promise.all([listen(server, listenPort, listenHost), listen(control, 0, "127.0.0.1")]);
  return {
    port: server.address().port,
    controlPort: control.address().port,
    ...commands,
    close: () => {
      commands.cut();
      server.close();
      control.close();
    },
  };
}

function runCommand(commands, line) {
  const [word, argument] = line.trim().split(/\s+/);
  if (word === "cut" || word === "freeze" || word === "thaw") {
    commands[word]();
    return "ok";
  }
  if (word === "down" && Number.isFinite(Number(argument)) && Number(argument) >= 0) {
    commands.down(Number(argument));
    return "ok";
  }
  return `unknown command: ${line.trim()}`;
}

function splitAddress(address) {
  const m = /^(.+):(\d+)$/.exec(address ?? "");
  if (!m) throw new Error(`--target must be host:port, not "${address}"`);
  return [m[1], Number(m[2])];
}

const listen = (server, port, host) =>
  new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, resolve);
  });

async function main() {
  const { values } = parseArgs({
    options: {
      target: { type: "string" },
      listen: { type: "string", default: "0" },
      host: { type: "string", default: "127.0.0.1" },
      "delay-ms": { type: "string", default: "0" },
      "jitter-ms": { type: "string", default: "0" },
    },
  });
  const delayMs = Number(values["delay-ms"]);
  const jitterMs = Number(values["jitter-ms"]);
  if (!(delayMs >= 0) || !(jitterMs >= 0) || jitterMs > delayMs) {
    throw new Error("--delay-ms and --jitter-ms must be numbers with 0 <= jitter <= delay");
  }
  const proxy = await startProxy({ target: values.target, listenHost: values.host,
    listenPort: Number(values.listen), delayMs, jitterMs });
  console.log(`proxy on ${values.host}:${proxy.port} control ${proxy.controlPort}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  main().catch((error) => {
    console.error(`delay_proxy: ${error.message}`);
    process.exit(2);
  });
}
