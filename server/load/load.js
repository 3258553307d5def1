// Load run on loopback: many simultaneous matches on one server process, scripted with the SDK.
// Bounded in count and in time; prints the shot relay latency and the server's memory per room.
//
//   node load/load.js [--matches 500] [--shots 10] [--time-limit 180]
import { spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { Client } from "@colyseus/sdk";

const { values: args } = parseArgs({
  options: {
    matches: { type: "string", default: "500" },
    shots: { type: "string", default: "10" },
    "time-limit": { type: "string", default: "180" },
    "join-concurrency": { type: "string", default: "50" },
  },
});
const MATCHES = Number(args.matches);
const SHOTS = Number(args.shots);
const TIME_LIMIT_MS = Number(args["time-limit"]) * 1000;
const JOIN_CONCURRENCY = Number(args["join-concurrency"]);
const BUILD_KEY = "load-run/bullet-0/glibc-0";
const HASH = "0123456789abcdef";

const entry = fileURLToPath(new URL("../src/main.js", import.meta.url));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function startServer() {
  const child = spawn(process.execPath, [entry], {
    env: { ...process.env, PORT: "0", HOST: "127.0.0.1" },
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((resolve, reject) => {
    child.stdout.on("data", (chunk) => {
      const m = /listening on ([\d.]+):(\d+)/.exec(String(chunk));
      if (m) resolve({ child, url: `ws://${m[1]}:${m[2]}` });
    });
    child.on("exit", (code) => reject(new Error(`server exited ${code}`)));
  });
}

const rssKiB = (pid) => Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, "utf8"))[1]);

/** Resolves with the next message of a type on a room. */
function nextMessage(room, type, where = () => true) {
  return new Promise((resolve) => {
    const off = room.onMessage(type, (message) => {
      if (!where(message)) return;
      off();
      resolve(message);
    });
  });
}

async function seatMatch(url) {
  const host = await new Client(url).create("match", { buildKey: BUILD_KEY, private: true, name: "Host" });
  host.onMessage("*", () => {}); // what the script does not wait on goes unread
  const started = [nextMessage(host, "start")];
  const { code } = await nextMessage(host, "welcome");
  const guest = await new Client(url).joinById(code, { buildKey: BUILD_KEY, name: "Guest" });
  guest.onMessage("*", () => {});
  started.push(nextMessage(guest, "start"));
  await Promise.all(started);
  return { seats: { 1: host, 2: guest } };
}

/** Plays SHOTS turns: each shot's relay time is measured from send to the other side's receipt. */
async function playMatch(match, latencies) {
  let seat = 1;
  for (let turn = 1; turn <= SHOTS; turn++) {
    const shooter = match.seats[seat];
    const watcher = match.seats[seat === 1 ? 2 : 1];
    await sleep(50 + Math.random() * 250); // aiming
    const arrived = nextMessage(watcher, "shot", (m) => m.turn === turn);
    const nextTurn = nextMessage(watcher, "turn", (m) => m.turn === turn + 1);
    const sentAt = performance.now();
    shooter.send("shot", { turn, x: 0.1, dirX: 0, dirY: seat === 1 ? -1 : 1, dirZ: 0, pull: 0.6, force: 15 });
    await arrived;
    latencies.push(performance.now() - sentAt);
    await sleep(100 + Math.random() * 300); // the board settles
    seat = seat === 1 ? 2 : 1;
    for (const room of [shooter, watcher]) room.send("settled", { turn, hash: HASH, next: seat, winner: 0 });
    if (turn < SHOTS) await nextTurn;
  }
}

async function inBatches(count, concurrency, make) {
  const results = [];
  for (let i = 0; i < count; i += concurrency) {
    const batch = [];
    for (let j = i; j < Math.min(count, i + concurrency); j++) batch.push(make(j));
    results.push(...(await Promise.all(batch)));
  }
  return results;
}

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];

async function main() {
  const deadline = setTimeout(() => {
    console.error(`load: not done within ${TIME_LIMIT_MS / 1000} s; stopping`);
    process.exit(2);
  }, TIME_LIMIT_MS);
  const server = await startServer();
  const began = performance.now();
  try {
    await sleep(500);
    const idleRss = rssKiB(server.child.pid);
    const matches = await inBatches(MATCHES, JOIN_CONCURRENCY, () => seatMatch(server.url));
    await sleep(500);
    const seatedRss = rssKiB(server.child.pid);
    const seatedAt = performance.now();
    const latencies = [];
    await Promise.all(matches.map((m) => playMatch(m, latencies)));
    const playedRss = rssKiB(server.child.pid);
    latencies.sort((a, b) => a - b);
    const perRoom = (seatedRss - idleRss) / MATCHES;
    console.log(`matches ${MATCHES}, clients ${2 * MATCHES}, shots relayed ${latencies.length}`);
    console.log(`seating took ${((seatedAt - began) / 1000).toFixed(1)} s, play ${((performance.now() - seatedAt) / 1000).toFixed(1)} s`);
    console.log(`shot relay ms: p50 ${percentile(latencies, 50).toFixed(2)}, p99 ${percentile(latencies, 99).toFixed(2)}, max ${latencies.at(-1).toFixed(2)}`);
    console.log(`server RSS KiB: idle ${idleRss}, ${MATCHES} rooms seated ${seatedRss}, after play ${playedRss}`);
    console.log(`server memory per room (two clients seated): ${perRoom.toFixed(1)} KiB`);
    await Promise.all(matches.flatMap((m) => [m.seats[1].leave(), m.seats[2].leave()]));
  } finally {
    clearTimeout(deadline);
    server.child.kill("SIGKILL");
  }
}

main().then(() => process.exit(0), (error) => {
  console.error(`load: ${error.stack}`);
  process.exit(1);
});
