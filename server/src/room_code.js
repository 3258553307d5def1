// Short codes that a player reads to a friend and the friend types: no letters that pass for
// digits or for each other (0/O, 1/I/L, 2/Z, 5/S, 8/B).
import { randomInt } from "node:crypto";

export const CODE_ALPHABET = "ACDEFGHJKMNPQRTUVWXY34679";
export const CODE_LENGTH = 5;

export function newRoomCode() {
  let code = "";
  for (let i = 0; i < CODE_LENGTH; i++) code += CODE_ALPHABET[randomInt(CODE_ALPHABET.length)];
  return code;
}

