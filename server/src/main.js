// Starts the room server: PORT and HOST to listen on, REDIS_URL to share rooms with other
// processes, PUBLIC_ADDRESS for the address this process advertises to clients.
import { Server } from "@colyseus/core";
import { WebSocketTransport } from "@colyseus/ws-transport";
import { loadRules } from "./rules.js";
import { matchRoomFor } from "./match_room.js";

// Room for the snapshot's bytes plus the frame and field names around them.
const FRAME_OVERHEAD = 1024;

async function redisBackends(url) {
  if (!url) return {};
  const { RedisPresence } = await import("@colyseus/redis-presence");
  const { RedisDriver } = await import("@colyseus/redis-driver");
  return { presence: new RedisPresence(url), driver: new RedisDriver(url) };
}

async function main() {
  const rules = loadRules();
  const host = process.env.HOST || "127.0.0.1";
  const port = Number(process.env.PORT || 2567);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    throw new Error(`PORT must be a port number, not "${process.env.PORT}"`);
  }
  const server = new Server({
    greet: false,
    publicAddress: process.env.PUBLIC_ADDRESS || undefined,
    transport: new WebSocketTransport({ maxPayload: rules.limits.snapshotBytes + FRAME_OVERHEAD }),
    ...(await redisBackends(process.env.REDIS_URL)),
  });
  server.define("match", matchRoomFor(rules)).filterBy(["buildKey"]);
  await server.listen(port, host);
  const bound = server.transport.server.address();
  console.log(`listening on ${host}:${bound.port}`);
}

main().catch((error) => {
  console.error(`server: ${error.message}`);
  process.exit(1);
});
