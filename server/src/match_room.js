// Room "match": two seats, matched by build key, or by a short code for a private room.
// It seats the players, relays their profiles, and hands every game message to the referee.
import { matchMaker, Room, ServerError } from "@colyseus/core";
import { randomInt } from "node:crypto";
import { checkJoinOptions } from "./messages.js";
import { FloodGate } from "./flood.js";
import { newRoomCode } from "./room_code.js";
import { Referee } from "./referee.js";

const nodeClock = {
  now: () => Date.now(),
  setTimeout: (fn, ms) => setTimeout(fn, ms),
  clearTimeout: (handle) => clearTimeout(handle),
};

// ROOM_LOG=1 prints a line for each seat change and each message a player sends (with the
// refusal, if any): what an operator reads back after a match went wrong.
const roomLog = process.env.ROOM_LOG === "1"
  ? (room, event, fields = {}) =>
    console.log(JSON.stringify({ t: Date.now(), room: room.roomId, event, ...fields }))
  : () => {};

// Long enough for matchOver to reach both sides before the room closes their connections.
const CLOSE_AFTER_OVER_MS = 1000;
const CODE_ATTEMPTS = 8;

const HANDLERS = {
  shot: (referee, seat, m) => referee.shoot(seat, m),
  settled: (referee, seat, m) => referee.settled(seat, m),
  snapshot: (referee, seat, m) => referee.snapshot(seat, m),
};

export function matchRoomFor(rules) {
  return class MatchRoom extends Room {
    maxClients = 2;
    patchRate = null;
    maxMessagesPerSecond = rules.limits.floodDisconnectPerSecond;

    async onCreate(options) {
      const joined = checkJoinOptions(options, rules);
      if (joined.error) throw new ServerError(400, joined.error);
      this.buildKey = joined.value.buildKey;
      this.code = null;
      if (options.private === true) {
        this.code = await this.#freeCode();
        this.roomId = this.code;
        await this.setPrivate(true);
      }
      this.seed = randomInt(2 ** 32);
      this.players = new Map(); // seat -> profile
      this.referee = new Referee(rules, this.#refereeOutput(), nodeClock);
      for (const type of Object.keys(HANDLERS)) {
        this.onMessage(type, (client, m) => this.#pass(client, type, m));
      }
      this.onMessage("*", (client, type, m) => this.#pass(client, String(type), m));
    }

    // Runs at matchmaking, before a seat is reserved: a bad request holds no seat.
    static async onAuth(_token, options) {
      const joined = checkJoinOptions(options, rules);
      if (joined.error) throw new ServerError(400, joined.error);
      return joined.value;
    }

    onJoin(client) {
      const profile = client.auth;
      // A code reaches one room whatever build typed it; only a build that computes the same
      // physics may sit down.
      if (profile.buildKey !== this.buildKey) throw new ServerError(409, "build-mismatch");
      const seat = this.players.has(1) ? 2 : 1;
      this.players.set(seat, { seat, name: profile.name, character: profile.character });
      client.userData = {
        seat,
        gate: new FloodGate(rules.limits.messagesPerSecond, rules.limits.messageBurst),
        warnedAt: 0,
      };
      this.#greet(client);
      roomLog(this, "join", { seat });
      if (this.players.size === 2) this.#startMatch();
    }

    async onDrop(client) {
      const seat = client.userData?.seat;
      if (this.referee.phase === "waiting" || this.referee.phase === "over") return;
      roomLog(this, "drop", { seat, phase: this.referee.phase, turn: this.referee.turn });
      this.referee.away(seat);
      try {
        await this.allowReconnection(client, rules.clock.reconnectSeconds);
      } catch {
        this.referee.gone(seat, "abandoned");
      }
    }

    onReconnect(client) {
      const { seat } = client.userData;
      roomLog(this, "back", { seat, state: this.referee.stateFor(seat) });
      this.#greet(client);
      client.send("start", this.#lineUp());
      this.referee.back(client.userData.seat);
    }

    onLeave(client) {
      const seat = client.userData?.seat;
      if (seat === undefined) return;
      if (this.referee.phase === "waiting") {
        this.players.delete(seat);
      } else {
        this.referee.gone(seat, "left");
      }
    }

    onDispose() {
      this.referee.stop();
      clearTimeout(this.closeTimer);
    }

    async #startMatch() {
      await this.lock();
      this.broadcast("start", this.#lineUp());
      this.referee.start();
    }

    #greet(client) {
      client.send("welcome", { seat: client.userData.seat, code: this.code, rules: rules.clock });
    }

    #lineUp() {
      return { seed: this.seed, players: [...this.players.values()] };
    }

    #pass(client, type, message) {
      const { seat, gate } = client.userData;
      if (!gate.admit()) {
        this.#refuseFlood(client, type);
        return;
      }
      const handler = Object.hasOwn(HANDLERS, type) ? HANDLERS[type] : null;
      const reason = handler ? handler(this.referee, seat, message) : "unknown-type";
      roomLog(this, "message", { seat, type, turn: message?.turn, refused: reason ?? undefined });
      if (reason) this.#refuse(client, type, reason);
    }

    // One flood notice a second at most, so refusing does not become a flood of its own.
    #refuseFlood(client, type) {
      const now = Date.now();
      if (now - client.userData.warnedAt < 1000) return;
      client.userData.warnedAt = now;
      this.#refuse(client, type, "flood");
    }

    #refuse(client, type, reason) {
      client.send("refused", { type, reason, turn: this.referee.turn });
    }

    #refereeOutput() {
      return {
        broadcast: (type, message) => this.broadcast(type, message),
        sendTo: (seat, type, message) => {
          for (const c of this.clients) if (c.userData?.seat === seat) c.send(type, message);
        },
        finished: (winner, reason) => {
          roomLog(this, "over", { winner, reason, turn: this.referee.turn });
          this.closeTimer = setTimeout(() => this.disconnect(), CLOSE_AFTER_OVER_MS);
        },
      };
    }

    async #freeCode() {
      for (let i = 0; i < CODE_ATTEMPTS; i++) {
        const code = newRoomCode();
        if (!(await matchMaker.driver.has(code))) return code;
      }
      throw new ServerError(503, "no-free-code");
    }
  };
}
