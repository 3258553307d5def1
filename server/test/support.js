// Starts servers and players the way a user would: the real entry point on a free port, and
// clients from the Colyseus SDK that speak only what PROTOCOL.md describes.
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { Client } from "@colyseus/sdk";

const entry = fileURLToPath(new URL("../src/main.js", import.meta.url));
const rulesFile = fileURLToPath(new URL("../rules.json", import.meta.url));

export const shippedRules = () => JSON.parse(readFileSync(rulesFile, "utf8"));

/** The shipped rules with some clocks shortened, written to a file for RULES_FILE. */
export function rulesWithClock(clock) {
  const rules = shippedRules();
  Object.assign(rules.clock, clock);
  const path = join(mkdtempSync(join(tmpdir(), "ts-rules-")), "rules.json");
  writeFileSync(path, JSON.stringify(rules));
  return path;
}

/** Spawns the server; resolves once it prints its listening line. */
export function startServer(env = {}) {
  const child = spawn(process.execPath, [entry], {
    env: { ...process.env, PORT: "0", HOST: "127.0.0.1", ...env },
    stdio: ["ignore", "pipe", "pipe"],
  });
  let output = "";
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`server did not start:\n${output}`)), 10000);
    let listening = false;
    // Everything the server prints stays readable through output(), not only its first line.
    const onData = (chunk) => {
      output += chunk;
      const m = /listening on ([\d.]+):(\d+)/.exec(output);
      if (!m || listening) return;
      listening = true;
      clearTimeout(timer);
      resolve({
        url: `ws://${m[1]}:${m[2]}`,
        port: Number(m[2]),
        output: () => output,
        stop: () => stopChild(child),
      });
    };
    child.stdout.on("data", onData);
    child.stderr.on("data", (chunk) => (output += chunk));
    child.on("exit", (code) => reject(new Error(`server exited ${code}:\n${output}`)));
  });
}

export function stopChild(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    child.once("exit", resolve);
    child.kill("SIGKILL");
  });
}

export const BUILD_KEY = "test-build/bullet-3.24/glibc-2.36";

/** A player: one SDK room plus every message it received, in order, to wait on. */
export class Player {
  constructor(room) {
    this.room = room;
    this.inbox = [];
    this.waiters = [];
    room.reconnection.enabled = false;
    room.onMessage("*", (type, message) => this.#receive(type, message));
  }

  static async quick(url, profile = {}) {
    const room = await new Client(url).joinOrCreate("match", { buildKey: BUILD_KEY, ...profile });
    return new Player(room);
  }

  static async create(url, profile = {}) {
    const options = { buildKey: BUILD_KEY, private: true, ...profile };
    return new Player(await new Client(url).create("match", options));
  }

  static async join(url, code, profile = {}) {
    const room = await new Client(url).joinById(code, { buildKey: BUILD_KEY, ...profile });
    return new Player(room);
  }

  send(type, message) {
    this.room.send(type, message);
  }

  /** The next message of this type (optionally matching), received since `from` in the inbox. */
  next(type, { where = () => true, from = 0, timeoutMs = 5000 } = {}) {
    const found = this.inbox.slice(from).find((m) => m.type === type && where(m.message));
    if (found) return Promise.resolve(found.message);
    return new Promise((resolve, reject) => {
      const waiter = { type, where, resolve };
      waiter.timer = setTimeout(() => {
        this.waiters.splice(this.waiters.indexOf(waiter), 1);
        const seen = this.inbox.map((m) => m.type).join(",");
        reject(new Error(`no "${type}" within ${timeoutMs} ms; received ${seen}`));
      }, timeoutMs);
      this.waiters.push(waiter);
    });
  }

  received(type) {
    return this.inbox.filter((m) => m.type === type).map((m) => m.message);
  }

  leave() {
    return this.room.leave(true).catch(() => {});
  }

  #receive(type, message) {
    this.inbox.push({ type, message });
    for (const w of [...this.waiters]) {
      if (w.type === type && w.where(message)) {
        clearTimeout(w.timer);
        this.waiters.splice(this.waiters.indexOf(w), 1);
        w.resolve(message);
      }
    }
  }
}

/** Sends a message and returns the refusal it earns. */
export async function refusalOf(player, type, message) {
  const from = player.inbox.length;
  player.send(type, message);
  return player.next("refused", { from });
}

/** A shot the referee accepts: middle of the base line, straight up the board, half power. */
export const goodShot = (turn, overrides = {}) => ({
  turn, x: 0, dirX: 0, dirY: -1, dirZ: 0, pull: 0.5, force: 15, ...overrides,
});

/** Two players seated in one quick-match room, with the first turn announced to both. */
export async function seatedPair(url, profiles = [{}, {}]) {
  const one = await Player.quick(url, profiles[0]);
  const two = await Player.quick(url, profiles[1]);
  await Promise.all([one.next("turn"), two.next("turn")]);
  return [one, two];
}

/** A port nobody listens on just now. */
export function freePort() {
  return new Promise((resolve) => {
    const probe = createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

/** A redis-server of its own on a free port, for servers that share one. */
export async function startRedis() {
  const port = await freePort();
  const child = spawn("redis-server", ["--port", String(port), "--bind", "127.0.0.1", "--save", "",
    "--appendonly", "no"], { stdio: ["ignore", "pipe", "inherit"] });
  await new Promise((resolve, reject) => {
    let output = "";
    child.stdout.on("data", (chunk) => {
      output += chunk;
      if (output.includes("Ready to accept connections")) resolve();
    });
    child.on("exit", (code) => reject(new Error(`redis-server exited ${code}: ${output}`)));
  });
  return { url: `redis://127.0.0.1:${port}`, stop: () => stopChild(child) };
}
