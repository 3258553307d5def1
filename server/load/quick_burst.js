// Quick match under a burst: many players ask for a quick match at the same moment, spread over
// one or more server processes (with a fresh redis-server between them when more than one).
// Prints, for each burst, how the players were seated: rooms of two, players left alone, refusals.
//
//   node load/quick_burst.js [--servers 2] [--bursts 4,10,40,100]
import { parseArgs } from "node:util";
import { Client } from "@colyseus/sdk";
import { freePort, startRedis, startServer } from "../test/support.js";

const { values: args } = parseArgs({
  options: {
    servers: { type: "string", default: "2" },
    bursts: { type: "string", default: "4,10,40,100" },
  },
});
const SERVERS = Number(args.servers);
// The SDK warns of every message that comes before a handler is set; nothing here reads them.
console.warn = () => {};
const BURSTS = args.bursts.split(",").map(Number);

async function burst(servers, players) {
  const buildKey = `burst-${players}-${Date.now()}/bullet-0/glibc-0`;
  const results = await Promise.allSettled(Array.from({ length: players }, async (_, i) => {
    const room = await new Client(servers[i % servers.length].url).joinOrCreate("match", { buildKey });
    room.onMessage("*", () => {});
    return room;
  }));
  const rooms = results.filter((r) => r.status === "fulfilled").map((r) => r.value);
  const seated = new Map();
  for (const room of rooms) seated.set(room.roomId, (seated.get(room.roomId) ?? 0) + 1);
  const pairs = [...seated.values()].filter((n) => n === 2).length;
  const alone = [...seated.values()].filter((n) => n === 1).length;
  const refused = results.filter((r) => r.status === "rejected").map((r) => r.reason.message);
  console.log(`${players} at once over ${servers.length} server(s): ${pairs} rooms of two, ` +
    `${alone} alone, ${refused.length} refused${refused.length ? ` (${[...new Set(refused)]})` : ""}`);
  await Promise.all(rooms.map((room) => room.leave(true).catch(() => {})));
}

async function main() {
  const redis = SERVERS > 1 ? await startRedis() : null;
  const servers = [];
  try {
    for (let i = 0; i < SERVERS; i++) {
      const port = await freePort();
      const env = { PORT: String(port), ...(redis ? { REDIS_URL: redis.url,
        PUBLIC_ADDRESS: `127.0.0.1:${port}` } : {}) };
      servers.push(await startServer(env));
    }
    for (const players of BURSTS) await burst(servers, players);
  } finally {
    await Promise.all(servers.map((s) => s.stop()));
    if (redis) await redis.stop();
  }
}

main().then(() => process.exit(0), (error) => {
  console.error(`quick_burst: ${error.stack}`);
  process.exit(1);
});
